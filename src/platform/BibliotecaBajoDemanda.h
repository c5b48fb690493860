#pragma once
// A system library opened the first time the program calls one of its
// functions, instead of at start-up: until a mail, a download or a raw print
// job needs it, the process maps neither the library nor the ones it brings
// with it (libcurl and libcups bring TLS, Kerberos, LDAP and zeroconf, some
// twenty libraries), which start-up would otherwise load, relocate and keep
// in memory. The functions are looked up by name once. A library that cannot
// be opened, or lacks one of them, is not used at all: the functions named
// after the library's own (net/CurlBajoDemanda.cpp, print/CupsBajoDemanda.cpp)
// then answer as it does to a failure, so each caller says why in its words.

#include <QByteArray>
#include <QLibrary>
#include <QString>

namespace brv {

class BibliotecaBajoDemanda {
public:
    // `fichero` as the system's loader names it ("libcurl.so.4").
    explicit BibliotecaBajoDemanda(const char* fichero) : biblioteca_(QString::fromUtf8(fichero))
    {
        abierta_ = biblioteca_.load();
    }

    // Sets `destino` to the function of that name; false when there is none.
    template <typename F>
    bool funcion(F& destino, const char* nombre)
    {
        destino = abierta_ ? reinterpret_cast<F>(biblioteca_.resolve(nombre)) : nullptr;
        return destino != nullptr;
    }

    // The table `T` of the functions `buscar` sets (with funcion), all of them
    // or none: when the library cannot be opened or lacks one of them, the
    // empty table, whose `error` says why in the words of `nombre`'s callers.
    template <typename T, typename Buscar>
    T Tabla(const char* nombre, Buscar buscar)
    {
        T t;
        if (!buscar(t)) {
            t = T();
            t.error = QByteArray("no se pudo abrir la biblioteca ") + nombre + ": " + biblioteca_.errorString().toUtf8();
        }
        return t;
    }

private:
    QLibrary biblioteca_;
    bool abierta_ = false;
};

} // namespace brv
