/*
 * Answers whether paths exist, prepares dates for a spreadsheet, and offers small text and
 * debugging helpers. Both existence checks go through one function and differ only in the filters
 * they pass.
 */
#include "core/modFicheros.h"

#include "core/Dialogos.h"
#include "core/Rutas.h"
#include "core/modFormatos.h"
#include "platform/settings/Configuracion.h"

#include <QDir>
#include <QFileInfo>

namespace brv {
namespace {

bool existe(const QString& ruta, QDir::Filters filtros, bool soloFicheros)
{
    if (ruta.isEmpty())
        return false;
    const QFileInfo info(RutaEnDatos(ruta));
    const QString nombre = info.fileName();
    // Wildcards count only in the last part of the path; its folder is taken literally. Excluding
    // "." and ".." keeps "*" from matching in an empty folder, and without QDir::Hidden hidden
    // entries do not match.
    if (nombre.contains(QLatin1Char('*')) || nombre.contains(QLatin1Char('?'))) {
        const QDir carpeta = info.dir();
        return !carpeta.entryList({nombre}, filtros | QDir::NoDotAndDotDot).isEmpty();
    }
    if (!info.exists())
        return false;
    return !soloFicheros || (info.isFile() && !info.isHidden());
}

} // namespace

bool ExisteFichero(const QString& ruta)
{
    return existe(ruta, QDir::Files | QDir::Dirs, false);
}

bool ExisteFicheroDir(const QString& ruta)
{
    return existe(ruta, QDir::Files, true);
}

QVariant FechaParaExcel(const QVariant& valor)
{
    const QString mesDiaAnio = QStringLiteral("MM/dd/yyyy");
    if (valor.typeId() == QMetaType::QDate)
        return valor.toDate().toString(mesDiaAnio);
    if (valor.typeId() == QMetaType::QDateTime)
        return valor.toDateTime().date().toString(mesDiaAnio);
    const QString texto = valor.toString();
    if (texto.count(QLatin1Char('-')) != 2)
        return valor;
    // The day is read first, so "05-03-2024" becomes "03/05/2024". Text with two dashes that is no
    // date, such as "A-1-2", comes back untouched.
    const std::optional<QDateTime> f = LeerFechaRegional(texto);
    return f ? QVariant(f->date().toString(mesDiaAnio)) : valor;
}

int ContarSeparadores(const QString& texto, const QString& separador)
{
    // The result plus one is the number of fields: "a;b;c" gives 2, hence three, and an empty text
    // gives -1, hence none.
    if (texto.isEmpty())
        return -1;
    if (separador.isEmpty())
        return 0;
    return static_cast<int>(texto.count(separador));
}

QString quitarCaracteres(const QString& texto, const QString& caracteres)
{
    QString r = texto;
    for (const QChar c : caracteres)
        r.remove(c);
    return r;
}

void MensajeDepuracion(const QString& texto)
{
    if (LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("Debug")) == QLatin1String("1"))
        Mensaje(texto, Botones::Aceptar);
}

} // namespace brv
