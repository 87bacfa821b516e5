// Built only into sanitizer builds: the chemistry library loses a little memory by itself
// (bond perception, some format modules, the XML parser under its CML reader); those leaks
// are not this program's to report.
// A leak with no frame in the library is still reported.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libopenbabel.so\nleak:/openbabel/3.1.1/\nleak:libxml2.so\n";
}

// The leaks left out are not listed on standard error either, which holds the messages only.
extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}
