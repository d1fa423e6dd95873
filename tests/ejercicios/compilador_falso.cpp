// A stand-in for MinGW-w64's g++ in front of the judge's launcher on
// Windows: it writes each of its arguments, as it got them, in UTF-8 and
// between brackets, to standard output; with --falla first, it then writes
// a GCC-style error about the file that follows, as GCC on Windows writes
// it (CRLF, non-ASCII bytes), to standard error and ends with status 1.

#include <windows.h>

#include <string>
#include <string_view>

namespace {

void escribir(DWORD cual, std::string_view bytes) {
    DWORD escritos = 0;
    WriteFile(GetStdHandle(cual), bytes.data(), static_cast<DWORD>(bytes.size()), &escritos,
              nullptr);
}

std::string enUtf8(const wchar_t* texto) {
    const int largo = WideCharToMultiByte(CP_UTF8, 0, texto, -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(largo), '\0');
    WideCharToMultiByte(CP_UTF8, 0, texto, -1, utf8.data(), largo, nullptr, nullptr);
    utf8.pop_back();  // its terminating null
    return utf8;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::string salida;
    for (int i = 1; i < argc; ++i) {
        salida += "[" + enUtf8(argv[i]) + "]";
    }
    escribir(STD_OUTPUT_HANDLE, salida + "\r\n");
    if (argc < 3 || std::wstring_view{argv[1]} != L"--falla") {
        return 0;
    }
    const std::string fuente = enUtf8(argv[2]);
    escribir(STD_ERROR_HANDLE, fuente + ": In function 'int main()':\r\n" + fuente +
                                   ":3:5: error: expected ',' or ';' before 'return'\r\n"
                                   "    3 |     return x; // ¡Olé!\r\n"
                                   "      |     ^~~~~~\r\n");
    return 1;
}
