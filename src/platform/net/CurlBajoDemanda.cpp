// The functions of libcurl this folder calls, with libcurl opened the first
// time one of them runs (platform/BibliotecaBajoDemanda.h) instead of linked:
// each passes its arguments on. When the library cannot be opened each
// answers as libcurl does to a failure (no handle, CURLE_FAILED_INIT), and
// curl_easy_strerror says why it could not be opened.

#include <curl/curl.h>
// The checking macros of these two would read the definitions below as calls.
#undef curl_easy_setopt
#undef curl_easy_getinfo

#include "platform/BibliotecaBajoDemanda.h"

#include <cstdarg>

namespace {

struct FuncionesCurl {
    CURLcode (*global_init)(long) = nullptr;
    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_perform)(CURL*) = nullptr;
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
    const char* (*easy_strerror)(CURLcode) = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    curl_slist* (*slist_append)(curl_slist*, const char*) = nullptr;
    void (*slist_free_all)(curl_slist*) = nullptr;
    QByteArray error;
};

const FuncionesCurl& curl()
{
    static brv::BibliotecaBajoDemanda b(BRV_BIBLIOTECA_CURL);
    static const FuncionesCurl f = b.Tabla<FuncionesCurl>("libcurl", [](FuncionesCurl& r) {
        bool todas = b.funcion(r.global_init, "curl_global_init");
        todas &= b.funcion(r.easy_init, "curl_easy_init");
        todas &= b.funcion(r.easy_setopt, "curl_easy_setopt");
        todas &= b.funcion(r.easy_perform, "curl_easy_perform");
        todas &= b.funcion(r.easy_getinfo, "curl_easy_getinfo");
        todas &= b.funcion(r.easy_strerror, "curl_easy_strerror");
        todas &= b.funcion(r.easy_cleanup, "curl_easy_cleanup");
        todas &= b.funcion(r.slist_append, "curl_slist_append");
        todas &= b.funcion(r.slist_free_all, "curl_slist_free_all");
        return todas;
    });
    return f;
}

} // namespace

extern "C" {

CURLcode curl_global_init(long flags)
{
    return curl().global_init ? curl().global_init(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init()
{
    return curl().easy_init ? curl().easy_init() : nullptr;
}

CURLcode curl_easy_setopt(CURL* c, CURLoption opcion, ...)
{
    const auto pasar = curl().easy_setopt;
    if (!pasar)
        return CURLE_FAILED_INIT;
    // The option's number tells the type of its value, as libcurl reads it.
    va_list valor;
    va_start(valor, opcion);
    CURLcode r;
    if (opcion < CURLOPTTYPE_OBJECTPOINT)
        r = pasar(c, opcion, va_arg(valor, long));
    else if (opcion < CURLOPTTYPE_FUNCTIONPOINT)
        r = pasar(c, opcion, va_arg(valor, void*));
    else if (opcion < CURLOPTTYPE_OFF_T)
        r = pasar(c, opcion, va_arg(valor, void (*)()));
    else if (opcion < CURLOPTTYPE_BLOB)
        r = pasar(c, opcion, va_arg(valor, curl_off_t));
    else
        r = pasar(c, opcion, va_arg(valor, void*));
    va_end(valor);
    return r;
}

CURLcode curl_easy_perform(CURL* c)
{
    return curl().easy_perform ? curl().easy_perform(c) : CURLE_FAILED_INIT;
}

CURLcode curl_easy_getinfo(CURL* c, CURLINFO dato, ...)
{
    const auto pasar = curl().easy_getinfo;
    if (!pasar)
        return CURLE_FAILED_INIT;
    // Every kind of information is written where a pointer says.
    va_list destino;
    va_start(destino, dato);
    const CURLcode r = pasar(c, dato, va_arg(destino, void*));
    va_end(destino);
    return r;
}

const char* curl_easy_strerror(CURLcode codigo)
{
    return curl().easy_strerror ? curl().easy_strerror(codigo) : curl().error.constData();
}

void curl_easy_cleanup(CURL* c)
{
    if (curl().easy_cleanup)
        curl().easy_cleanup(c);
}

curl_slist* curl_slist_append(curl_slist* lista, const char* texto)
{
    return curl().slist_append ? curl().slist_append(lista, texto) : nullptr;
}

void curl_slist_free_all(curl_slist* lista)
{
    if (curl().slist_free_all)
        curl().slist_free_all(lista);
}

} // extern "C"
