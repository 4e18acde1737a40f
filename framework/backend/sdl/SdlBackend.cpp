/*
 * Shows the game through SDL: frames go into one streaming texture that is drawn scaled to the
 * window, SDL events become InputEvents, and an audio device pulls samples from the SoundManager.
 * OpenWindow builds video, window, renderer and texture in that order, and CloseWindow undoes
 * whatever part of it exists, so the failure paths and the destructor share it. Present updates
 * the texture and Repaint draws it, which lets PollEvents show the last frame again when the
 * window is exposed or resized. The audio callback runs on SDL's own thread until CloseAudio
 * returns.
 */
#include "framework/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <dlfcn.h>
#include <cstdlib>
#include "framework/audio/SoundManager.h"
#include "framework/graphics/Image.h"
#include "framework/util/Log.h"
#include "framework/widgets/KeyCodes.h"
#include "framework/widgets/Widget.h"

namespace Sexy {

std::unique_ptr<Backend> CreateSdlBackend() { return std::make_unique<SdlBackend>(); }

namespace {

void AudioCallback(void* userdata, Uint8* stream, int length) {
    auto* mixer = static_cast<SoundManager*>(userdata);
    // SDL gives the length in bytes and Mix wants stereo frames of two 16-bit samples, so 4096
    // bytes are 1024 frames.
    mixer->Mix(reinterpret_cast<int16_t*>(stream), length / int(2 * sizeof(int16_t)));
}

// Drivers that show nothing on any screen: used only when SDL_VIDEODRIVER names them on purpose.
bool ShowsNothing(const std::string& driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

// Starts SDL's video on the first driver that can show a window. Left to itself SDL would fall
// back to its offscreen driver and run the game invisibly; a desktop game should rather say why
// it has no window.
bool StartVisibleVideo(std::string* error) {
    const Uint32 systems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    // A driver named in the environment is the only one tried, and ShowsNothing is not asked about
    // it. An empty variable counts as not set.
    if (requested && *requested) {
        if (SDL_InitSubSystem(systems) == 0) return true;
        if (error) *error = std::string(SDL_GetError()) + " (SDL_VIDEODRIVER=" + requested + ")";
        return false;
    }
    std::string reasons;
    // Joins the reason of each failed driver with "; ", so the final error tells why every
    // candidate was passed over.
    auto note = [&](const std::string& reason) { reasons += (reasons.empty() ? "" : "; ") + reason; };
    for (int i = 0, n = SDL_GetNumVideoDrivers(); i < n; ++i) {
        const std::string driver = SDL_GetVideoDriver(i);
        if (ShowsNothing(driver)) continue;
        // Without a runtime folder there can be no compositor's socket, and the attempt would only
        // print the Wayland library's own complaint.
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (driver == "wayland" && (!runtime || runtime[0] != '/')) {
            note("wayland not tried (XDG_RUNTIME_DIR is not set)");
            continue;
        }
        // SDL reads the hint when the video subsystem starts, so it has to be set before each
        // attempt. The driver that succeeds keeps its hint.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
        if (SDL_InitSubSystem(systems) == 0) return true;
        std::string reason = SDL_GetError();
        if (driver == "x11") {
            const char* display = std::getenv("DISPLAY");
            // Gives for example " (DISPLAY=:0 cannot be opened)", which tells a wrong display from
            // one that was never set.
            reason += display && *display ? std::string(" (DISPLAY=") + display + " cannot be opened)"
                                          : std::string(" (DISPLAY is not set)");
        }
        note(reason);
    }
    // Clears the hint, or a later start of SDL's video would be tied to the last driver that
    // failed here.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
    if (error) *error = reasons.empty() ? std::string("SDL has no video driver that shows a window") : reasons;
    return false;
}

// alsa-lib prints a screenful of its own lines when a machine has no sound card; our one line
// says it. The library is the one SDL loads by the same name, so its handler is shared.
void AlsaSaysNothing(const char*, int, const char*, int, const char*, ...) {}

void QuietenAlsa() {
    static bool done = false;
    if (done) return;
    // Set before the other checks, so the choice is made once per process, even when verbose
    // logging or a missing library leaves alsa-lib's own handler in place.
    done = true;
    if (VerboseLogging()) return;
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    // Without the symbol the handler stays as it was and the only loss is the quiet.
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(AlsaSaysNothing);
    // Kept loaded: SDL goes on using the same library.
}

int ButtonFor(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_RIGHT: return MOUSE_RIGHT;
    case SDL_BUTTON_MIDDLE: return MOUSE_MIDDLE;
    // Buttons other than right and middle, the side buttons included, count as left.
    default: return MOUSE_LEFT;
    }
}

} // namespace

SdlBackend::SdlBackend() = default;

SdlBackend::~SdlBackend() {
    // Audio goes first so that the callback has stopped before the rest of SDL is taken down.
    CloseAudio();
    CloseWindow();
    // Also lets SDL close its session-bus connection and unload what it loaded.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool SdlBackend::OpenWindow(const std::string& title, int width, int height, bool windowed, std::string* error) {
    // Makes a second call start from nothing instead of leaking the first window.
    CloseWindow();
    if (!StartVisibleVideo(error)) return false;
    // Set as soon as video is up, so that CloseWindow in each failure path below gives the
    // subsystem back.
    mVideoUp = true;
    LogInfo(std::string("Video: ") + SDL_GetCurrentVideoDriver());
    mWidth = width;
    mHeight = height;
    // A texture takes its scaling filter from this hint when it is created, so the hint must come
    // before SDL_CreateTexture.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    mWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!mWindow) {
        if (error) *error = SDL_GetError();
        CloseWindow();
        return false;
    }
    // A quarter of the logical size each way: 200 x 150 for an 800 x 600 game.
    SDL_SetWindowMinimumSize(mWindow, width / 4, height / 4);
    mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_ACCELERATED | (mVSyncWanted ? SDL_RENDERER_PRESENTVSYNC : 0));
    // Software rendering is the fallback where no accelerated renderer can be made. It is asked
    // for without vsync.
    if (!mRenderer) mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_SOFTWARE);
    if (!mRenderer) {
        if (error) *error = SDL_GetError();
        CloseWindow();
        return false;
    }
    SDL_RendererInfo info;
    // Asking for vsync does not guarantee it, so the flag is read back from the renderer that was
    // really made. The loop has to pace the frames itself when this is false.
    mVSync = SDL_GetRendererInfo(mRenderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    // Frames faster than 100 a second would outrun the per-frame step the game's animations use
    // (it is held to 60..100 Hz), so such displays are paced by the loop instead.
    if (mVSync && RefreshRate() > 100 && SDL_RenderSetVSync(mRenderer, 0) == 0) mVSync = false;
    // The logical size letterboxes and scales, and maps mouse coordinates back to 800 x 600.
    SDL_RenderSetLogicalSize(mRenderer, width, height);
    // The format is one 32-bit value per pixel, as in MemoryImage, so Present can hand over the
    // frame's rows without converting them. The size is the logical one and does not follow the
    // window.
    mTexture = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!mTexture) {
        if (error) *error = SDL_GetError();
        CloseWindow();
        return false;
    }
    // The frame replaces what is under it; its alpha bits must not let the black of Repaint's
    // clear show through.
    SDL_SetTextureBlendMode(mTexture, SDL_BLENDMODE_NONE);
    mArrowCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    mHandCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    // A new window starts with the arrow, and SetHandCursor compares against this value to skip
    // calls that change nothing.
    mHandShown = false;
    mMinimised = false;
    // SDL sends SDL_TEXTINPUT, the source of the KEY_CHAR events, only while text input is on.
    SDL_StartTextInput();
    // The window is created windowed and switched afterwards, so start-up and a later mode change
    // go through the same code. A refused switch makes the whole opening fail.
    if (!windowed && !SetWindowed(false)) {
        if (error) *error = SDL_GetError();
        CloseWindow();
        return false;
    }
    return true;
}

void SdlBackend::CloseWindow() {
    // Inside out: the texture belongs to the renderer and the renderer to the window. The null
    // checks and the resets below make this work on a half-built window and when called twice.
    if (mTexture) SDL_DestroyTexture(mTexture);
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    if (mWindow) SDL_DestroyWindow(mWindow);
    if (mArrowCursor) SDL_FreeCursor(mArrowCursor);
    if (mHandCursor) SDL_FreeCursor(mHandCursor);
    mTexture = nullptr;
    mRenderer = nullptr;
    mWindow = nullptr;
    mArrowCursor = mHandCursor = nullptr;
    // SDL counts the starts of a subsystem, so one quit must match the one start that mVideoUp
    // records.
    if (mVideoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    mVideoUp = false;
}

bool SdlBackend::SetWindowed(bool windowed) {
    // There is nothing to switch before OpenWindow or after CloseWindow.
    if (!mWindow) return false;
    if (!windowed) {
        // Cover the display first: without a window manager (a bare X server) the full-screen
        // request alone leaves the window at its old size while SDL scales for the new one.
        SDL_Rect bounds;
        int display = SDL_GetWindowDisplayIndex(mWindow);
        if (display >= 0 && SDL_GetDisplayBounds(display, &bounds) == 0) {
            SDL_SetWindowPosition(mWindow, bounds.x, bounds.y);
            SDL_SetWindowSize(mWindow, bounds.w, bounds.h);
        }
    }
    // The desktop kind of full screen keeps the display's resolution; the renderer's logical size
    // does the scaling.
    if (SDL_SetWindowFullscreen(mWindow, windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        LogWarning(std::string("Screen mode change failed: ") + SDL_GetError());
        return false;
    }
    if (windowed) {
        // The size was set to the whole display on the way to full screen, so the original one has
        // to be put back. The window is centred again, not returned to its earlier place.
        SDL_SetWindowSize(mWindow, mWidth, mHeight);
        SDL_SetWindowPosition(mWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    return true;
}

bool SdlBackend::PlaceWindow(int x, int y) {
    // A full-screen window is not moved; its position belongs to the display it covers.
    if (!mWindow || (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_FULLSCREEN)) return false;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect bounds;
        SDL_Point corner{x, y};
        // Display bounds share one desktop space. With two 1920-wide displays side by side, a
        // corner at x 2000 misses the first (0 to 1919) and matches the second (1920 to 3839).
        // Only the corner is tested, so the rest of the window may hang over an edge.
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&corner, &bounds)) {
            SDL_SetWindowPosition(mWindow, x, y);
            return true;
        }
    }
    return false;
}

bool SdlBackend::WindowPosition(int* x, int* y) const {
    // In full screen the position would be the display's corner, not a place worth restoring. On
    // false, x and y are left unwritten.
    if (!mWindow || (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_FULLSCREEN)) return false;
    SDL_GetWindowPosition(mWindow, x, y);
    return true;
}

// Translates an SDL key symbol to the virtual-key codes the widgets use. Letters become upper case
// whatever the shift state (SDLK_c gives 'C'), since typed text comes separately as KEY_CHAR. Left
// and right Shift or Control share one code, as do the two Enter keys, and a key without a mapping
// gives KEYCODE_UNKNOWN, which PollEvents drops.
int SdlBackend::VirtualKeyFor(int32_t key) {
    if (key >= SDLK_a && key <= SDLK_z) return int(key - SDLK_a) + 'A';
    if (key >= SDLK_0 && key <= SDLK_9) return int(key - SDLK_0) + '0';
    if (key >= SDLK_F1 && key <= SDLK_F12) return KEYCODE_F1 + int(key - SDLK_F1);
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 97 + int(key - SDLK_KP_1); // numeric pad 1..9
    switch (key) {
    case SDLK_BACKSPACE: return KEYCODE_BACK;
    case SDLK_TAB: return KEYCODE_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KEYCODE_RETURN;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return KEYCODE_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return KEYCODE_CONTROL;
    case SDLK_ESCAPE: return KEYCODE_ESCAPE;
    case SDLK_SPACE: return KEYCODE_SPACE;
    case SDLK_PAGEUP: return KEYCODE_PRIOR;
    case SDLK_PAGEDOWN: return KEYCODE_NEXT;
    case SDLK_END: return KEYCODE_END;
    case SDLK_HOME: return KEYCODE_HOME;
    case SDLK_LEFT: return KEYCODE_LEFT;
    case SDLK_UP: return KEYCODE_UP;
    case SDLK_RIGHT: return KEYCODE_RIGHT;
    case SDLK_DOWN: return KEYCODE_DOWN;
    case SDLK_DELETE: return KEYCODE_DELETE;
    // Not part of the range above, because SDL numbers keypad 0 after keypad 9.
    case SDLK_KP_0: return 96;
    default: return KEYCODE_UNKNOWN;
    }
}

// Decodes UTF-8 one sequence at a time and keeps the characters that fit in one Latin-1 byte. For
// C3 A9 the lead byte gives 3, and 3 shifted left by 6 plus 0x29 is 0xE9, which is kept as one
// char. The euro sign, E2 82 AC, decodes to 0x20AC and is dropped.
std::string SdlBackend::Latin1FromUtf8(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        uint32_t code;
        size_t length;
        if (c < 0x80) { code = c; length = 1; }
        else if ((c & 0xe0) == 0xc0) { code = c & 0x1f; length = 2; }
        else if ((c & 0xf0) == 0xe0) { code = c & 0x0f; length = 3; }
        else if ((c & 0xf8) == 0xf0) { code = c & 0x07; length = 4; }
        else { ++i; continue; } // a stray continuation byte
        // A sequence cut off by the end of the string ends the loop; what was decoded before it is
        // still returned.
        if (i + length > utf8.size()) break;
        bool valid = true;
        for (size_t k = 1; k < length; ++k) {
            unsigned char next = static_cast<unsigned char>(utf8[i + k]);
            // Continuation bytes have 10 as their top two bits and carry six bits of the code in
            // the rest.
            if ((next & 0xc0) != 0x80) { valid = false; break; }
            code = (code << 6) | (next & 0x3f);
        }
        // Only the lead byte is skipped, so the byte that broke the sequence is read again as a
        // start: C3 41 still yields "A".
        if (!valid) { ++i; continue; }
        i += length;
        // Control characters are not text: editing keys arrive as key presses.
        if (code >= 0x20 && code <= 0xff && code != 0x7f) out += char(code);
    }
    return out;
}

void SdlBackend::PollEvents(std::vector<InputEvent>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // A fresh event each time round, so fields a case does not set keep their defaults instead
        // of the previous event's values.
        InputEvent ev;
        switch (e.type) {
        case SDL_QUIT:
            ev.type = InputEvent::QUIT;
            out.push_back(ev);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST: ev.type = InputEvent::FOCUS_LOST; out.push_back(ev); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: ev.type = InputEvent::FOCUS_GAINED; out.push_back(ev); break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                // Remembered so that the cases below can tell a return from minimised from a plain
                // redraw.
                mMinimised = true;
                ev.type = InputEvent::MINIMISED;
                out.push_back(ev);
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_EXPOSED:
                // SDL can send several of these events for one restore. The first clears the flag
                // and reports RESTORED; the ones after it only repaint.
                if (mMinimised) {
                    mMinimised = false;
                    ev.type = InputEvent::RESTORED;
                    out.push_back(ev);
                } else {
                    // A still screen is not presented again by the loop: show the last frame.
                    Repaint();
                }
                break;
            // The picture has to be scaled to the new size even if the game has nothing new to
            // present.
            case SDL_WINDOWEVENT_SIZE_CHANGED: Repaint(); break;
            case SDL_WINDOWEVENT_LEAVE: ev.type = InputEvent::MOUSE_EXIT; out.push_back(ev); break;
            default: break;
            }
            break;
        case SDL_MOUSEMOTION:
            // Already in logical coordinates: the renderer's logical size maps them.
            ev.type = InputEvent::MOUSE_MOVE;
            ev.x = e.motion.x;
            ev.y = e.motion.y;
            out.push_back(ev);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            ev.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MOUSE_DOWN : InputEvent::MOUSE_UP;
            ev.x = e.button.x;
            ev.y = e.button.y;
            ev.button = ButtonFor(e.button.button);
            // SDL goes on counting fast clicks (3, 4, ...), while InputEvent knows single and
            // double only, so a third click is reported as another double.
            ev.clicks = e.button.clicks >= 2 ? 2 : 1;
            out.push_back(ev);
            break;
        case SDL_MOUSEWHEEL: {
            int delta = e.wheel.y;
            // With the flipped ("natural") direction SDL reports the opposite sign; undoing it
            // keeps positive as away from the user.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
            // A purely horizontal scroll has no vertical part and gives no event.
            if (delta == 0) break;
            ev.type = InputEvent::MOUSE_WHEEL;
            ev.delta = delta;
            out.push_back(ev);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            int key = VirtualKeyFor(e.key.keysym.sym);
            if (key == KEYCODE_UNKNOWN) break;
            ev.type = e.type == SDL_KEYDOWN ? InputEvent::KEY_DOWN : InputEvent::KEY_UP;
            ev.key = key;
            out.push_back(ev);
            break;
        }
        case SDL_TEXTINPUT:
            // One SDL event can carry several characters, and each becomes its own KEY_CHAR. It
            // may also yield none, when no character fits Latin-1.
            for (char c : Latin1FromUtf8(e.text.text)) {
                InputEvent ch;
                ch.type = InputEvent::KEY_CHAR;
                ch.ch = c;
                out.push_back(ch);
            }
            break;
        default: break;
        }
    }
}

void SdlBackend::Present(const MemoryImage& frame, const std::vector<Rect>& changed) {
    if (!mRenderer || !mTexture) return;
    // The texture has the size given to OpenWindow, so a frame of another size is ignored and the
    // last picture stays.
    if (frame.Width() != mWidth || frame.Height() != mHeight) return;
    // Only what changed goes up to the texture; the rest of it still holds the last frame.
    const int pitch = mWidth * int(sizeof(uint32_t));
    if (mTexture != mFilledTexture) {
        // A new texture holds nothing yet.
        SDL_UpdateTexture(mTexture, nullptr, frame.Bits(), pitch);
        mFilledTexture = mTexture;
        Repaint();
        return;
    }
    for (const Rect& r : changed) {
        const Rect clipped = r.Intersection(Rect(0, 0, mWidth, mHeight));
        // A rectangle wholly outside the frame has no pixels to send.
        if (clipped.IsEmpty()) continue;
        SDL_Rect area{clipped.x, clipped.y, clipped.width, clipped.height};
        // The pointer is the area's top-left pixel, but the pitch stays that of the full frame,
        // because the rows are read from it in place. In an 800-wide frame an area at 10, 2 starts
        // at pixel 1610 and each row is 3200 bytes after the last.
        SDL_UpdateTexture(mTexture, &area, frame.Bits() + size_t(clipped.y) * mWidth + clipped.x, pitch);
    }
    // Done even when nothing changed, so with vsync on the call still waits for the display and
    // paces the loop.
    Repaint();
}

void SdlBackend::Repaint() {
    if (!mRenderer || !mTexture) return;
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    // The whole target is redrawn each time, since its contents are not kept after a present. The
    // black also fills the bars beside the picture when the window's shape differs from the
    // game's.
    SDL_RenderClear(mRenderer);
    SDL_RenderCopy(mRenderer, mTexture, nullptr, nullptr);
    SDL_RenderPresent(mRenderer);
}

int SdlBackend::RefreshRate() const {
    if (!mWindow) return 0;
    SDL_DisplayMode mode;
    // A rate of 0 means SDL does not know it for this window's mode; the desktop mode of the
    // window's display is asked next, and may answer 0 as well.
    if (SDL_GetWindowDisplayMode(mWindow, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    int display = SDL_GetWindowDisplayIndex(mWindow);
    if (display >= 0 && SDL_GetDesktopDisplayMode(display, &mode) == 0) return mode.refresh_rate;
    return 0;
}

void SdlBackend::SetHandCursor(bool hand) {
    // The call is cheap to repeat every frame: SDL is reached only when the shape changes.
    if (hand == mHandShown || !mWindow) return;
    mHandShown = hand;
    SDL_Cursor* cursor = hand ? mHandCursor : mArrowCursor;
    if (cursor) SDL_SetCursor(cursor);
}

void SdlBackend::ShowMessageBox(const std::string& caption, const std::string& text) {
    // Without a display this fails; the text went to standard error already.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), mWindow);
}

bool SdlBackend::OpenAudio(SoundManager* mixer) {
    // Closes the earlier device even when the new mixer is null, so OpenAudio(nullptr) ends as
    // silence.
    CloseAudio();
    if (!mixer) return false;
    QuietenAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogWarning(std::string("No audio device: ") + SDL_GetError() + "; playing silently");
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = mixer->SampleRate();
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    // The callback is asked for 1024 frames at a time, about 23 ms at 44100 Hz, and a new sound
    // waits up to roughly that long to be mixed.
    want.samples = 1024;
    want.callback = AudioCallback;
    // The device keeps this bare pointer, so the mixer must outlive it: CloseAudio has to come
    // before the mixer is destroyed.
    want.userdata = mixer;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the device wants.
    mAudioDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (mAudioDevice == 0) {
        LogWarning(std::string("No audio device: ") + SDL_GetError() + "; playing silently");
        // Matches the start above. CloseAudio does not do it here, because it acts only when a
        // device is open.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mMixer = mixer;
    const char* driver = SDL_GetCurrentAudioDriver();
    LogInfo(std::string("Audio: ") + (driver ? driver : "?") + ", " + std::to_string(have.freq) + " Hz");
    // SDL opens a device paused; the callback begins to run from here.
    SDL_PauseAudioDevice(mAudioDevice, 0);
    return true;
}

void SdlBackend::CloseAudio() {
    if (mAudioDevice != 0) {
        SDL_CloseAudioDevice(mAudioDevice); // waits for the callback to return
        mAudioDevice = 0;
        // Inside the check so that it runs once for each device opened, however often CloseAudio
        // is called.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    mMixer = nullptr;
}

void SdlBackend::Sleep(int milliseconds) {
    // Without the check a negative time would turn into a huge unsigned one and hang the game.
    if (milliseconds > 0) SDL_Delay(Uint32(milliseconds));
}

} // namespace Sexy
