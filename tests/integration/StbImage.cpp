// The one stb_image implementation of the screenshot checker.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
