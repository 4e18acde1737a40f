// Entry point. Until the application shell takes over, a plain screen in a real window that
// closes on Escape or the window's close button.
#include "framework/app/SexyAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/KeyCodes.h"
#include "framework/widgets/WidgetManager.h"

namespace {

class StandInScreen : public Sexy::Widget {
public:
    explicit StandInScreen(Sexy::SexyAppBase* app) : mApp(app) {}
    void Update() override {
        Widget::Update();
        mPulse = (mPulse + 1) % 200;
    }
    void Draw(Sexy::Graphics* g) override {
        g->SetColor(Sexy::Color(16, 24, 40));
        g->FillRect(0, 0, mWidth, mHeight);
        int glow = mPulse < 100 ? mPulse : 200 - mPulse;
        g->SetColor(Sexy::Color(60 + glow, 120 + glow, 90));
        g->FillRect(mWidth / 2 - 150, mHeight / 2 - 40, 300, 80);
        g->SetColor(Sexy::Color(230, 230, 230));
        g->DrawRect(mWidth / 2 - 150, mHeight / 2 - 40, 300, 80);
        if (IsMouseOver()) {
            Sexy::Point p = Manager()->MousePosition();
            g->SetColor(Sexy::Color(255, 200, 60));
            g->FillRect(p.x - 4, p.y - 4, 9, 9);
        }
    }
    void KeyDown(int key) override {
        if (key == Sexy::KEYCODE_ESCAPE) mApp->Quit();
    }

private:
    Sexy::SexyAppBase* mApp;
    int mPulse = 0;
};

class StandInApp : public Sexy::SexyAppBase {
public:
    StandInApp() {
        mProdName = "Pellorin";
        mCompanyName = "Oakhollow";
        mRegKey = "Oakhollow\\Pellorin";
        mIsWindowed = true;
    }
    ~StandInApp() override {
        if (mWidgetManager) mWidgetManager->RemoveAllChildren();
    }
    void Initialize() override {
        SexyAppBase::Initialize();
        if (!mWidgetManager) return;
        mScreen.Resize(0, 0, mWidth, mHeight);
        mWidgetManager->AddChild(&mScreen);
        mWidgetManager->SetFocus(&mScreen);
    }

private:
    StandInScreen mScreen{this};
};

} // namespace

int main() {
    auto* app = new StandInApp();
    app->Initialize();
    app->Run();
    delete app;
    return 0;
}
