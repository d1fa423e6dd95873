# The tag of C++ exceptions in WebAssembly, which every throw and catch
# names; Clang leaves its definition to the runtime, as Emscripten's does.
.globl __cpp_exception
.tagtype __cpp_exception i32
__cpp_exception:
