/*
 * Implements one marker on the city map: its scene, its icon, its popup and its clicks. Assigning
 * or restoring a scene also sets the name and calls SetIconType, which places the widget so that
 * the icon's pin falls on the fixed map point. Mouse events switch mHover, Update turns that into
 * a pulse and a popup opacity, and Draw shows both. The marker asks its map whether it is the
 * crime scene or the current location, and passes an accepted click to the map's TravelTo.
 */
#include "investigation/map/MapLocation.h"

#include "framework/app/SexyAppBase.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/util/Random.h"
#include "investigation/CaseDatabase.h"
#include "investigation/map/CityMap.h"
#include "res/Res.h"
#include "ui/GraphicsStateGuard.h"

namespace Sexy {
namespace {

// Where each icon's pin touches the map, on a reference cell of 216 x 135.
constexpr int kAnchors[MapLocation::kIconTypes][2] = {
    {126, 86}, {142, 92}, {146, 86}, {130, 78}, {161, 89}, {133, 91}, {145, 112}, {115, 75}, {137, 97}, {115, 82},
    {135, 82}, {142, 116}, {120, 70}, {118, 66}, {137, 89}, {132, 80}, {133, 83}, {132, 81}, {122, 74}, {130, 72},
};
constexpr int kReferenceWidth = 216;
constexpr int kReferenceHeight = 135;
// The icon a scene without one of its own is drawn with: the bar's, as the scene images do.
constexpr int kFallbackIcon = 2;
// The popup never rises into the top bar.
constexpr int kPopupTopRow = 48;

bool HasOwnIcon(int type) { return type >= 0 && type < MapLocation::kIconTypes; }

void PlayMapSound(int id) {
    if (gSexyAppBase != nullptr) gSexyAppBase->PlaySound(id);
}

} // namespace

// Without a map the marker's id is 0, which a map never hands out because its ids start at 1. The
// map point is copied from the definition here; the bounds follow only when an icon type is set.
MapLocation::MapLocation(MapLocationDef* definition, CityMap* map)
    : mMarkerId(map != nullptr ? map->TakeMarkerId() : 0),
      mMap(map),
      mDefinition(definition),
      mMapX(definition != nullptr ? definition->locx : 0),
      mMapY(definition != nullptr ? definition->locy : 0) {
    SetVisible(true);
    SetClip(false);  // the popup reaches past the marker
}

MapLocation::~MapLocation() = default;

void MapLocation::SetIconType(int type) {
    mIconType = type;
    const int cellWidth = MAP_MARKERS != nullptr ? MAP_MARKERS->CellWidth() : kReferenceWidth;
    const int cellHeight = MAP_MARKERS != nullptr ? MAP_MARKERS->CellHeight() : kReferenceHeight;
    const int ax = HasOwnIcon(type) ? kAnchors[type][0] : 0;
    const int ay = HasOwnIcon(type) ? kAnchors[type][1] : 0;
    // Anchors scale with the real cell size. For type 0, whose anchor is (126, 86), a cell of 108
    // x 67 shifts the marker left by 108 * 126 / 216 = 63 and up by 67 * 86 / 135 = 42, rounded
    // down. Multiplying before dividing keeps the integer result from collapsing to 0.
    SetBounds(mMapX - cellWidth * ax / kReferenceWidth, mMapY - cellHeight * ay / kReferenceHeight, cellWidth,
              cellHeight);
}

void MapLocation::AssignRandomScene() {
    if (mDefinition != nullptr && !mDefinition->locations.empty()) {
        AssignScene(int(NextRandom() % mDefinition->locations.size()));
        return;
    }
    DrawAnyScene();
    mSceneIndex = 0;
}

// Picks from all the locations of the case data, for markers whose definition offers nothing
// usable. The scene remains owned by the case data; the marker only points to it.
void MapLocation::DrawAnyScene() {
    const auto& all = CaseData().Locations;
    if (all.empty()) {
        // Nothing to stand for: the map leaves such a marker out.
        mScene = nullptr;
        mName.clear();
        return;
    }
    mScene = all[NextRandom() % all.size()].get();
    mName = LocationDisplayName(mScene);
    SetIconType(mScene->id);
}

// A bad index or a null entry falls back to a random scene, so callers need not check first.
void MapLocation::AssignScene(int index) {
    if (mDefinition == nullptr || index < 0 || size_t(index) >= mDefinition->locations.size() ||
        mDefinition->locations[size_t(index)] == nullptr) {
        DrawAnyScene();  // the index is kept
        return;
    }
    mScene = mDefinition->locations[size_t(index)];
    // An alias list shorter than the location list leaves the location's own display name.
    mName = size_t(index) < mDefinition->aliases.size() ? mDefinition->aliases[size_t(index)]
                                                        : LocationDisplayName(mScene);
    mSceneIndex = index;
    SetIconType(mScene->id);
}

// Takes the name as given instead of looking it up again, so a restored marker reads as it did
// before. A null scene changes nothing and returns false.
bool MapLocation::RestoreScene(LocationDef* scene, const std::string& name, int index) {
    if (scene == nullptr) return false;
    mScene = scene;
    mName = name;
    mSceneIndex = index;
    SetIconType(scene->id);
    return true;
}

void MapLocation::ShowMarker() {
    SetVisible(true);
    SetUpdateEnabled(true);
}

void MapLocation::HideMarker() {
    SetVisible(false);
    SetUpdateEnabled(false);
    // No Update runs while the marker is hidden. Were mHover left set, the pulse and popup would
    // carry on growing when it is shown again.
    mHover = false;
}

bool MapLocation::IsCurrentLocation() const { return mMap != nullptr && mMap->GetCurrentLocation() == this; }
bool MapLocation::IsCrimeScene() const { return mMap != nullptr && mMap->CrimeScene() == this; }

int MapLocation::IconCell() const { return HasOwnIcon(mIconType) ? mIconType : kFallbackIcon; }

void MapLocation::Update() {
    Widget::Update();
    // A pulse already begun runs on after the mouse leaves until it is back at 0, so the glow does
    // not break off. The current location does not pulse.
    if ((mHover || mPulse != 0.0) && !IsCurrentLocation()) {
        // From 0 the pulse climbs by 2 per update, is held at 100 when it would pass it, then
        // falls back the same way.
        mPulse += mPulseRising ? 2.0 : -2.0;
        if (mPulse > 100.0) {
            mPulse = 100.0;
            mPulseRising = false;
        } else if (mPulse < 0.0) {
            mPulse = 0.0;
            mPulseRising = true;
        }
        RequestRedraw();
    }
    // The popup takes 34 updates to appear fully, since 33 steps of 0.03 reach only 0.99, and as
    // many to vanish.
    if (mHover) mTooltipAlpha = std::min(1.0, mTooltipAlpha + 0.03);
    else mTooltipAlpha = std::max(0.0, mTooltipAlpha - 0.03);
}

void MapLocation::DrawIcon(Graphics* g) const { g->DrawImageCel(MAP_MARKERS, 0, 0, IconCell()); }

Rect MapLocation::PopupRect(bool* mirrored) const {
    const int width = MAP_POPUP != nullptr ? MAP_POPUP->Width() : 0;
    const int height = MAP_POPUP != nullptr ? MAP_POPUP->Height() : 0;
    const int mapWidth = mMap != nullptr ? mMap->mWidth : 800;
    // Its bottom-left corner on the map point, in marker coordinates.
    int left = mMapX - mX;
    // Subtracting mX and mY turns map coordinates into the marker's own, in which it draws.
    int top = mMapY - mY - height;
    const bool flip = mMapX + width > mapWidth;
    // On a map 800 wide, a popup 200 wide at point 700 would end at 900, so it is flipped to cover
    // 500 to 700.
    if (flip) left -= width;
    // A popup that would start at map row -20 is pushed down to row 48.
    if (mY + top < kPopupTopRow) top = kPopupTopRow - mY;
    if (mirrored != nullptr) *mirrored = flip;
    return Rect(left, top, width, height);
}

void MapLocation::Draw(Graphics* g) {
    if (MAP_MARKERS == nullptr) return;
    g->SaveState();
    RestoreGraphicsState guard(g);
    const int alpha = EffectiveAlpha();
    FadeImagesByAlpha(g, alpha);
    DrawIcon(g);

    const bool crimeScene = IsCrimeScene();
    const bool current = IsCurrentLocation();
    if (crimeScene || current) {
        // A marker that is both crime scene and current location is drawn red; the status text
        // below follows the same order.
        g->SetColor(crimeScene ? Color(255, 0, 0, alpha) : Color(0, 255, 0, alpha));
        g->SetBlendMode(BLEND_ADDITIVE);
        g->SetTintImages(true);
        DrawIcon(g);
        g->SetBlendMode(BLEND_NORMAL);
        g->SetTintImages(false);
    }
    if ((mHover || mPulse != 0.0) && !current) {
        // Maps the pulse of 0 to 100 onto a grey level: 50 gives 127. Drawn additively, 0 adds no
        // light.
        const int glow = int(mPulse / 100.0 * 255.0);
        g->SetColor(Color(glow, glow, glow, alpha));
        g->SetBlendMode(BLEND_ADDITIVE);
        g->SetTintImages(true);
        DrawIcon(g);
        g->SetBlendMode(BLEND_NORMAL);
    }
    if (mTooltipAlpha <= 0.0 || MAP_POPUP == nullptr) return;
    // The popup fades with the map as well as on its own: a map alpha of 128 and a half-shown
    // popup give 64.
    const int textAlpha = int(alpha * mTooltipAlpha);
    g->SetColor(Color(255, 255, 255, textAlpha));
    g->SetTintImages(true);
    bool mirrored = false;
    const Rect popup = PopupRect(&mirrored);
    if (mirrored) g->DrawImageMirrored(MAP_POPUP, popup.x, popup.y);
    else g->DrawImage(MAP_POPUP, popup.x, popup.y);
    g->SetTintImages(false);
    const Font* font = FONT_OCRA_8;
    if (font == nullptr) return;
    g->SetFont(font);
    const int middle = popup.x + popup.width / 2;
    auto centred = [&](const std::string& text, int y) { g->DrawString(text, middle - font->StringWidth(text) / 2, y); };
    centred(mName, popup.y + font->LineSpacing() + 7);
    const int statusY = popup.y + 2 * font->LineSpacing() + 7;
    if (crimeScene) {
        g->SetColor(Color(255, 50, 50, textAlpha));
        centred("Crime Scene", statusY);
    } else if (current) {
        g->SetColor(Color(50, 255, 50, textAlpha));
        centred("Current Location", statusY);
    }
}

void MapLocation::MouseEnter() { mHover = true; }
void MapLocation::MouseLeave() { mHover = false; }

void MapLocation::MouseDown(int x, int y, int clickCount) {
    (void)x;
    (void)y;
    (void)clickCount;
}

void MapLocation::MouseRelease(int x, int y) {
    // A map on its way out takes no more clicks: a second one would travel twice.
    if (mMap != nullptr && !mMap->AcceptsClicks()) return;
    // The player is already here, so the click gets the negative sound and no travel.
    if (IsCurrentLocation()) {
        PlayMapSound(SOUND_NEGATIVE);
        return;
    }
    PlayMapSound(SOUND_DEFAULT_CLICK);
    if (mMap != nullptr && IsVisible() && Contains(x, y)) mMap->TravelTo(this);
}

bool MapLocation::Contains(int x, int y) const {
    if (!Widget::Contains(x, y)) return false;
    if (MAP_MARKERS == nullptr) return true;
    // Tests the cell that DrawIcon draws, fallback included, so clicks match the picture on
    // screen.
    const Rect cell = MAP_MARKERS->CellRect(IconCell());
    if (x >= cell.width || y >= cell.height) return false;
    // Only pixels whose top byte exceeds 32 count as the icon, so 33 is a hit and 32 is not.
    // Without this the whole rectangular cell would take clicks.
    return (MAP_MARKERS->PixelAt(cell.x + x, cell.y + y) >> 24) > 32;
}

} // namespace Sexy
