// The functions of libcups this folder calls, with libcups opened the first
// time one of them runs (platform/BibliotecaBajoDemanda.h) instead of linked:
// each passes its arguments on. When the library cannot be opened each
// answers as libcups does when the print system cannot be reached (no
// printers, no connection, no job), and cupsLastErrorString says why it
// could not be opened.

#include <cups/cups.h>

#include "platform/BibliotecaBajoDemanda.h"

namespace {

// A null pointer means that function was not obtained, and each wrapper below tests its own
// pointer before calling through it. The pointer types must match the declarations in cups.h, as a
// call through a wrong signature is undefined behaviour.
struct FuncionesCups {
    int (*GetDests2)(http_t*, cups_dest_t**) = nullptr;
    cups_dest_t* (*GetDest)(const char*, const char*, int, cups_dest_t*) = nullptr;
    void (*FreeDests)(int, cups_dest_t*) = nullptr;
    const char* (*GetOption)(const char*, int, cups_option_t*) = nullptr;
    const char* (*LastErrorString)() = nullptr;
    const char* (*Server)() = nullptr;
    http_encryption_t (*Encryption)() = nullptr;
    int (*Port)() = nullptr;
    http_t* (*Connect2)(const char*, int, http_addrlist_t*, int, http_encryption_t, int, int, int*) = nullptr;
    void (*Close)(http_t*) = nullptr;
    int (*CreateJob)(http_t*, const char*, const char*, int, cups_option_t*) = nullptr;
    http_status_t (*StartDocument)(http_t*, const char*, int, const char*, const char*, int) = nullptr;
    http_status_t (*WriteRequestData)(http_t*, const char*, size_t) = nullptr;
    ipp_status_t (*FinishDocument)(http_t*, const char*) = nullptr;
    ipp_status_t (*CancelJob2)(http_t*, const char*, int, int) = nullptr;
    QByteArray error;
};

// Both objects are function statics: the first call builds them, even when several threads arrive
// together, and later calls only return the reference. b is declared before f, so it is destroyed
// after it.
const FuncionesCups& cups()
{
    static brv::BibliotecaBajoDemanda b(BRV_BIBLIOTECA_CUPS);
    // The lookups are joined with &=, not &&, so a missing name does not stop those after it;
    // todas ends true only when all were found.
    static const FuncionesCups f = b.Tabla<FuncionesCups>("libcups", [](FuncionesCups& r) {
        bool todas = b.funcion(r.GetDests2, "cupsGetDests2");
        todas &= b.funcion(r.GetDest, "cupsGetDest");
        todas &= b.funcion(r.FreeDests, "cupsFreeDests");
        todas &= b.funcion(r.GetOption, "cupsGetOption");
        todas &= b.funcion(r.LastErrorString, "cupsLastErrorString");
        todas &= b.funcion(r.Server, "cupsServer");
        todas &= b.funcion(r.Encryption, "cupsEncryption");
        todas &= b.funcion(r.Port, "ippPort");
        todas &= b.funcion(r.Connect2, "httpConnect2");
        todas &= b.funcion(r.Close, "httpClose");
        todas &= b.funcion(r.CreateJob, "cupsCreateJob");
        todas &= b.funcion(r.StartDocument, "cupsStartDocument");
        todas &= b.funcion(r.WriteRequestData, "cupsWriteRequestData");
        todas &= b.funcion(r.FinishDocument, "cupsFinishDocument");
        todas &= b.funcion(r.CancelJob2, "cupsCancelJob2");
        return todas;
    });
    return f;
}

} // namespace

extern "C" {

// Without the library the list is cleared as well as the count, so a caller that passes both on to
// cupsFreeDests hands over 0 and null, not a stray pointer. dests itself must not be null.
int cupsGetDests2(http_t* http, cups_dest_t** dests)
{
    if (cups().GetDests2)
        return cups().GetDests2(http, dests);
    *dests = nullptr;
    return 0;
}

// The result points into the caller's dests array, so it lasts only until cupsFreeDests releases
// that list.
cups_dest_t* cupsGetDest(const char* name, const char* instance, int num_dests, cups_dest_t* dests)
{
    return cups().GetDest ? cups().GetDest(name, instance, num_dests, dests) : nullptr;
}

void cupsFreeDests(int num_dests, cups_dest_t* dests)
{
    if (cups().FreeDests)
        cups().FreeDests(num_dests, dests);
}

// Null is also libcups's answer for an option that is not set.
const char* cupsGetOption(const char* name, int num_options, cups_option_t* options)
{
    return cups().GetOption ? cups().GetOption(name, num_options, options) : nullptr;
}

// The fallback text belongs to the static table, so the pointer outlives the call and the caller
// must not free it.
const char* cupsLastErrorString()
{
    return cups().LastErrorString ? cups().LastErrorString() : cups().error.constData();
}

// Server, encryption and port fall back to usable values; a caller that feeds them to httpConnect2
// meets the failure there, as a null connection.
const char* cupsServer()
{
    return cups().Server ? cups().Server() : "localhost";
}

http_encryption_t cupsEncryption()
{
    return cups().Encryption ? cups().Encryption() : HTTP_ENCRYPTION_IF_REQUESTED;
}

int ippPort()
{
    return cups().Port ? cups().Port() : IPP_PORT;
}

// libcups reads a null http_t* as its default connection, so a caller has to test this result
// before passing it to the job functions.
http_t* httpConnect2(const char* host, int port, http_addrlist_t* addrlist, int family, http_encryption_t encryption,
                     int blocking, int msec, int* cancel)
{
    return cups().Connect2 ? cups().Connect2(host, port, addrlist, family, encryption, blocking, msec, cancel) : nullptr;
}

void httpClose(http_t* http)
{
    if (cups().Close)
        cups().Close(http);
}

// Job numbers start at 1, so 0 cannot be mistaken for a job.
int cupsCreateJob(http_t* http, const char* name, const char* title, int num_options, cups_option_t* options)
{
    return cups().CreateJob ? cups().CreateJob(http, name, title, num_options, options) : 0;
}

// Success is HTTP_STATUS_CONTINUE, here and for each cupsWriteRequestData that follows;
// HTTP_STATUS_ERROR tells the caller to stop sending.
http_status_t cupsStartDocument(http_t* http, const char* name, int job_id, const char* docname, const char* format,
                                int last_document)
{
    return cups().StartDocument ? cups().StartDocument(http, name, job_id, docname, format, last_document)
                                : HTTP_STATUS_ERROR;
}

http_status_t cupsWriteRequestData(http_t* http, const char* buffer, size_t length)
{
    return cups().WriteRequestData ? cups().WriteRequestData(http, buffer, length) : HTTP_STATUS_ERROR;
}

ipp_status_t cupsFinishDocument(http_t* http, const char* name)
{
    return cups().FinishDocument ? cups().FinishDocument(http, name) : IPP_STATUS_ERROR_INTERNAL;
}

ipp_status_t cupsCancelJob2(http_t* http, const char* name, int job_id, int purge)
{
    return cups().CancelJob2 ? cups().CancelJob2(http, name, job_id, purge) : IPP_STATUS_ERROR_INTERNAL;
}

} // extern "C"
