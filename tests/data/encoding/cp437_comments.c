int x; /* ‚ àá */
int y;
