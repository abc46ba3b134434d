// The program each library is linked into on its own; it only has to link.
int main() { return 0; }
