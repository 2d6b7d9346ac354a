/* The implementations of the stb headers the engine uses, for the browser build: Debian's libstb
 * holds them for the desktop, but is built for the machine, not for WebAssembly. */
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_truetype.h>
