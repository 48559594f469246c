/* Preloaded into sanitizer test runs: shared libraries stay mapped until exit.
 *
 * When a library such as the Mesa GL driver is unloaded, memory that only its globals still
 * pointed to looks leaked to LeakSanitizer, and its stack frames can no longer be named
 * ("<unknown module>"), so such reports can be neither read nor suppressed. Keeping every
 * library loaded removes those false reports and leaves real leaks, with readable stacks. */
int dlclose(void *handle) {
  (void)handle;
  return 0;
}
