/*
 * Wraps libzip so that handles are released on every path and failures leave as ErrorNumerado.
 * Writing collects the sources first and produces the archive in one closing step. Reading goes
 * through LectorEntradaZip, which opens the archive, compares the declared size with the bound and
 * then counts the bytes really unpacked; both the in-memory read and the extraction to a file loop
 * over its leer() until it returns 0.
 */
#include "platform/zip/Zip.h"

#include "platform/Errores.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <zip.h>

#include <algorithm>
#include <memory>

namespace brv::zip {
namespace {

constexpr int errZip = 75; // path or file access error, as the file routines report it

[[noreturn]] void fallo(const QString& texto)
{
    throw ErrorNumerado(errZip, texto);
}

struct CerrarLectura {
    // Discarding closes the archive without writing anything back, which suits a handle used only
    // to read.
    void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipLectura = std::unique_ptr<zip_t, CerrarLectura>;

ZipLectura abrirLectura(const QString& ruta)
{
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(ruta).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!z) {
        // There is no archive object to ask when the opening fails, only a code, so a temporary
        // error object turns it into text and is then released.
        zip_error_t e;
        zip_error_init_with_code(&e, error);
        const QString texto = QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
        fallo(QStringLiteral("No se puede leer el archivo ZIP ") + ruta + QStringLiteral(": ") + texto);
    }
    return ZipLectura(z);
}

} // namespace

void CrearZip(const QString& ruta, const std::vector<Entrada>& entradas)
{
    // ZIP_EXCL below refuses an existing file, so the old one has to go first.
    QFile::remove(ruta);
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(ruta).constData(), ZIP_CREATE | ZIP_EXCL, &error);
    if (!z)
        fallo(QStringLiteral("No se puede crear el archivo ZIP ") + ruta);
    auto abandonar = [&](const QString& texto) {
        // The message belongs to the open archive, so it is copied before the discard frees it.
        const QString detalle = QString::fromUtf8(zip_strerror(z));
        zip_discard(z);
        QFile::remove(ruta);
        fallo(texto + QStringLiteral(": ") + detalle);
    };
    for (const Entrada& e : entradas) {
        if (!QFileInfo(e.fichero).isFile()) {
            zip_discard(z);
            QFile::remove(ruta);
            fallo(QStringLiteral("No se encuentra el archivo ") + e.fichero);
        }
        zip_source_t* fuente = zip_source_file(z, QFile::encodeName(e.fichero).constData(), 0, -1);
        if (!fuente)
            abandonar(QStringLiteral("No se puede leer ") + e.fichero);
        // Once added, the source belongs to the archive; it is freed by hand only when the call
        // fails. With ZIP_FL_OVERWRITE a repeated entry name replaces the earlier one instead of
        // failing.
        if (zip_file_add(z, e.nombre.toUtf8().constData(), fuente, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(fuente);
            abandonar(QStringLiteral("No se puede añadir ") + e.nombre);
        }
    }
    // The files are read and compressed here, so they must stay on disk until this returns. A
    // failed close leaves the handle open, which is why abandonar can still read its error and
    // discard it.
    if (zip_close(z) != 0)
        abandonar(QStringLiteral("No se puede escribir el archivo ZIP ") + ruta);
}

QStringList EntradasZip(const QString& ruta)
{
    ZipLectura z = abrirLectura(ruta);
    QStringList nombres;
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i)
        nombres << QString::fromUtf8(zip_get_name(z.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS));
    return nombres;
}

namespace {

// The block read at a time: large enough that a company file of hundreds of
// megabytes takes few calls, small enough to cost nothing to hold.
constexpr qint64 kPieza = 1 << 20;

// A size for the user: "2.048 MB".
QString megas(qint64 bytes)
{
    // Rounds up to whole units of 1,048,576 bytes: 1,572,864 bytes show as 2 MB, and exactly
    // 1,048,576 as 1 MB.
    return QLocale(QLocale::Spanish).toString((bytes + (1 << 20) - 1) >> 20) + QStringLiteral(" MB");
}

QString excesoPorDefecto(const QString& ruta, const QString& nombre, qint64 maximo)
{
    // All three texts go in through a single arg call, so a % sequence inside a file name is not
    // taken for a placeholder.
    return QStringLiteral("La entrada %1 del archivo ZIP %2 ocupa más de %3, más de lo que puede tener")
        .arg(nombre, ruta, megas(maximo));
}

QString danada(const QString& ruta, const QString& nombre)
{
    return QStringLiteral("La entrada ") + nombre + QStringLiteral(" de ") + ruta + QStringLiteral(" está dañada");
}

struct CerrarEntrada {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

} // namespace

struct LectorEntradaZip::Datos {
    QString ruta, nombre, exceso;
    ZipLectura z;
    // Declared after z because members are destroyed in reverse order: the entry closes before its
    // archive.
    std::unique_ptr<zip_file_t, CerrarEntrada> f;
    qint64 maximo = -1;
    zip_uint64_t declarado = 0, leidos = 0;
    bool fin = false;
};

LectorEntradaZip::LectorEntradaZip(const QString& ruta, const QString& nombre, qint64 maximo,
                                   const QString& motivoExceso)
    : d_(std::make_unique<Datos>())
{
    d_->ruta = ruta;
    d_->nombre = nombre;
    d_->maximo = maximo;
    d_->exceso = motivoExceso.isEmpty() ? excesoPorDefecto(ruta, nombre, maximo) : motivoExceso;
    d_->z = abrirLectura(ruta);
    const QByteArray u = nombre.toUtf8();
    zip_stat_t st;
    zip_stat_init(&st);
    // The size is required, not just the entry, since leer() checks the total against it at the
    // end.
    if (zip_stat(d_->z.get(), u.constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        fallo(QStringLiteral("El archivo ZIP ") + ruta + QStringLiteral(" no contiene ") + nombre);
    // Refuses on the declared size before unpacking anything; leer() counts again because the
    // declaration may be false.
    if (maximo >= 0 && st.size > zip_uint64_t(maximo))
        fallo(d_->exceso);
    d_->declarado = st.size;
    d_->f.reset(zip_fopen(d_->z.get(), u.constData(), 0));
    if (!d_->f)
        fallo(QStringLiteral("No se puede abrir ") + nombre + QStringLiteral(" en ") + ruta);
}

LectorEntradaZip::~LectorEntradaZip() = default;

qint64 LectorEntradaZip::leer(char* destino, qint64 n)
{
    Datos& d = *d_;
    if (d.fin || n <= 0)
        return 0;
    // Never more than one byte past the bound, which tells an excess.
    zip_uint64_t pedir = zip_uint64_t(n);
    // While no call has thrown, leidos is at most maximo, so at least one byte is requested and a
    // result of 0 really means the end. With maximo 10 and 10 bytes read, it asks for 1: getting
    // it makes 11 and is refused, getting none ends the entry.
    if (d.maximo >= 0)
        pedir = std::min(pedir, zip_uint64_t(d.maximo) + 1 - d.leidos);
    const zip_int64_t leidos = zip_fread(d.f.get(), destino, pedir);
    if (leidos < 0) // a damaged stream, or a CRC that does not match, shows here
        fallo(danada(d.ruta, d.nombre));
    if (leidos == 0) {
        // A stream that stops short of its declared size counts as damaged, not as finished.
        if (d.leidos != d.declarado)
            fallo(danada(d.ruta, d.nombre));
        d.fin = true;
        return 0;
    }
    d.leidos += zip_uint64_t(leidos);
    if (d.maximo >= 0 && d.leidos > zip_uint64_t(d.maximo))
        fallo(d.exceso);
    return qint64(leidos);
}

QByteArray LeerEntradaZip(const QString& ruta, const QString& nombre, qint64 maximo)
{
    LectorEntradaZip lector(ruta, nombre, maximo);
    QByteArray datos, pieza(qsizetype(kPieza), Qt::Uninitialized);
    // A failure throws out of the loop, so a partial datos is never returned.
    while (const qint64 n = lector.leer(pieza.data(), kPieza))
        datos.append(pieza.constData(), qsizetype(n));
    return datos;
}

void ExtraerEntradaZip(const QString& ruta, const QString& nombre, const QString& destino,
                       const LimitesExtraccion& limites)
{
    // Removed before anything can fail, so that a refusal does not leave an older file that looks
    // like the result.
    QFile::remove(destino);
    // A maximo left at its default of 0 is a real bound and refuses any entry that is not empty; a
    // negative one means no bound.
    LectorEntradaZip lector(ruta, nombre, limites.maximo, limites.motivoExceso);
    // The start alone first: nothing more is taken before it is checked.
    QByteArray pieza(qsizetype(std::max<qint64>(kPieza, limites.bytesInicio)), Qt::Uninitialized);
    qint64 inicio = 0;
    // One call may give fewer bytes than asked, so it repeats until the start is complete or the
    // entry ends.
    while (inicio < limites.bytesInicio) {
        const qint64 n = lector.leer(pieza.data() + inicio, limites.bytesInicio - inicio);
        if (n == 0)
            break; // an entry shorter than the start
        inicio += n;
    }
    if (limites.comprobarInicio)
        limites.comprobarInicio(pieza.left(qsizetype(inicio)));
    // Created only after the start has been accepted, so a refused entry never touches the disk.
    QFile f(destino);
    if (!f.open(QIODevice::WriteOnly))
        fallo(QStringLiteral("No se puede escribir ") + destino);
    try {
        const auto escribir = [&](qint64 n) {
            if (f.write(pieza.constData(), n) != n)
                fallo(QStringLiteral("No se puede escribir ") + destino + QStringLiteral(": ") + f.errorString());
        };
        // These bytes have already been taken from the reader and will not come again, so they go
        // out before the buffer is reused.
        escribir(inicio);
        while (const qint64 n = lector.leer(pieza.data(), kPieza))
            escribir(n);
        // QFile buffers its writes, so a full disk may show only here; flushing inside the try
        // lets the handler remove the file.
        if (!f.flush())
            fallo(QStringLiteral("No se puede escribir ") + destino + QStringLiteral(": ") + f.errorString());
        f.close();
    } catch (...) {
        // Closed first because Windows does not remove a file that is still open.
        f.close();
        QFile::remove(destino);
        throw;
    }
}

} // namespace brv::zip
