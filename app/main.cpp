// Entry point: the application object runs the game until it quits.
#include "app/TessaryApp.h"

int main() {
    auto* app = new Sexy::TessaryApp();
    app->Initialize();
    app->Run();
    delete app;
    return 0;
}
