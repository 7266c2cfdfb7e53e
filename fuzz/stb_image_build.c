// stb_image built into the picture target with the fuzzer's coverage, so mutations find its
// decoders' paths; the engine's calls land on this copy instead of the system library's. It keeps
// AddressSanitizer but not UBSan: stb does arithmetic on a null buffer of zero bytes at an empty
// PNG chunk (memcpy(p, 0, 0), 0 + 0), harmless, not ours, and in the system library as well.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
