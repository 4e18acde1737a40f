// Entry point: the application object runs the game until it quits. A run that showed a fatal
// error, or could not start, exits non-zero.
#include <memory>
#include "app/TessaryApp.h"

int main() {
    auto app = std::make_unique<Sexy::TessaryApp>();
    app->Initialize();
    app->Run();
    const bool failed = app->HadFatalError();
    app.reset();
    return failed ? 1 : 0;
}
