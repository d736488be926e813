/* Thread-local data in a library loaded at run time, as the graphics driver's libraries keep:
 * glibc allocates each thread's block of it on first use. */
__thread char block[16];

char* touch(void) {
  block[0] = 1;
  return block;
}
