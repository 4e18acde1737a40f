// A kit widget starting its own thread.
#include <vector>
void Run() { std::thread t([] {}); t.join(); }
