// Linked into every fuzz target. The inputs are small and each is done with in well under a
// millisecond, so a freed block need not wait behind 256 MB of others (AddressSanitizer's
// default) to be caught when it is used again: a short quarantine still holds everything one
// input freed, and keeps the run in memory that is already mapped instead of faulting in
// fresh pages for every allocation.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }
