// The heap's settings, which every program carries: the allocator reads them when it starts, before the first
// allocation, from the program that it starts in. The starter compiles this file too, as it loads the library later.

// The heap lies on huge pages. A frame that visits a crowd's objects, spread over tens of megabytes of small blocks,
// otherwise spends about a sixth of its time translating their addresses, and more with every character. All threads
// share one arena: each arena fills huge pages of its own, and with one for each thread that allocates, the client's
// resident memory was half as large again. Freed address space is unmapped rather than kept: on memory advised for
// huge pages, the kernel's background collapsing fills a kept range again as a whole huge page as soon as one live page
// lies beside it, so memory that the allocator gave back came back within a minute and the resident size crept up to
// all the address space the heap had ever used. Under a sanitizer, whose allocator stands in, nothing reads this.
extern "C" const char* malloc_conf;
const char* malloc_conf = "thp:always,metadata_thp:always,narenas:1,retain:false";
