// Entry point; the application object arrives with the application shell.
int main() { return 0; }
