/*
 * Works out the destination and the name to keep, then stretches the caller's image in place and
 * writes it as a bitmap.
 */
#include "core/ImagenEscalada.h"

#include "core/Rutas.h"
#include "platform/Errores.h"

#include <QDir>

namespace brv {

QString GuardarImagenEscalada(const QString& ficheroOrigen, const QString& nombre, QImage& imagen,
                              const QString& subcarpeta, int ancho, int alto, bool enCarpetaPrograma,
                              const QString& codigoEmpresa)
{
    QString destino;
    QString resultado;
    if (enCarpetaPrograma) {
        const QString carpeta = subcarpeta.isEmpty() ? CarpetaDatos() : RutaEnDatos(subcarpeta);
        destino = QDir(carpeta).filePath(nombre);
        resultado = nombre;
    } else {
        const QString relativa = codigoEmpresa + subcarpeta;
        const QString carpeta = RutaEnDatos(relativa);
        // mkpath also succeeds when the folder is already there, so error 76 means it could not be
        // created.
        if (!QDir().mkpath(carpeta))
            throw ErrorNumerado(76, QStringLiteral("No se encontró la ruta de acceso: %1").arg(carpeta));
        // The last dot counts: "foto.v2.jpg" gives ".jpg", although the bytes written are BMP.
        const int punto = ficheroOrigen.lastIndexOf(QLatin1Char('.'));
        const QString extension = punto >= 0 ? ficheroOrigen.mid(punto) : ficheroOrigen;
        destino = QDir(carpeta).filePath(nombre + extension);
        resultado = relativa + QLatin1Char('/') + nombre + extension;
    }
    // Tested before the scaling, so the caller's image stays untouched when there is no source
    // file.
    if (ficheroOrigen.isEmpty())
        return {};
    imagen = imagen.scaled(ancho, alto, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!imagen.save(destino, "BMP"))
        throw ErrorNumerado(75, QStringLiteral("Error de acceso a la ruta o el archivo: %1").arg(destino));
    return resultado;
}

} // namespace brv
