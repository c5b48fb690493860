#include "platform/zip/Zip.h"

#include "platform/Errores.h"

#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <memory>

namespace brv::zip {
namespace {

constexpr int errZip = 75; // path or file access error, as the file routines report it

[[noreturn]] void fallo(const QString& texto)
{
    throw ErrorNumerado(errZip, texto);
}

struct CerrarLectura {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipLectura = std::unique_ptr<zip_t, CerrarLectura>;

ZipLectura abrirLectura(const QString& ruta)
{
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(ruta).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!z) {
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
    QFile::remove(ruta);
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(ruta).constData(), ZIP_CREATE | ZIP_EXCL, &error);
    if (!z)
        fallo(QStringLiteral("No se puede crear el archivo ZIP ") + ruta);
    auto abandonar = [&](const QString& texto) {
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
        if (zip_file_add(z, e.nombre.toUtf8().constData(), fuente, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(fuente);
            abandonar(QStringLiteral("No se puede añadir ") + e.nombre);
        }
    }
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

QByteArray LeerEntradaZip(const QString& ruta, const QString& nombre)
{
    ZipLectura z = abrirLectura(ruta);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(z.get(), nombre.toUtf8().constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        fallo(QStringLiteral("El archivo ZIP ") + ruta + QStringLiteral(" no contiene ") + nombre);
    zip_file_t* f = zip_fopen(z.get(), nombre.toUtf8().constData(), 0);
    if (!f)
        fallo(QStringLiteral("No se puede abrir ") + nombre + QStringLiteral(" en ") + ruta);
    QByteArray datos;
    datos.resize(qsizetype(st.size));
    zip_int64_t leidos = 0;
    while (leidos < zip_int64_t(st.size)) {
        const zip_int64_t n = zip_fread(f, datos.data() + leidos, st.size - zip_uint64_t(leidos));
        if (n <= 0)
            break;
        leidos += n;
    }
    // Reading to the end makes libzip compare the CRC; a mismatch shows as an error here.
    char resto = 0;
    const zip_int64_t fin = zip_fread(f, &resto, 1);
    zip_fclose(f);
    if (leidos != zip_int64_t(st.size) || fin != 0)
        fallo(QStringLiteral("La entrada ") + nombre + QStringLiteral(" de ") + ruta + QStringLiteral(" está dañada"));
    return datos;
}

} // namespace brv::zip
