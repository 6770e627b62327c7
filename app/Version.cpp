// The version the program carries, for the author's tool to tell which one it puts on a
// disc; the program itself reads no command line. The "@(#)" mark is what what(1) finds.
[[gnu::used]] extern const char kProgramVersion[] = "@(#)discmenu " DISCMENU_VERSION;
