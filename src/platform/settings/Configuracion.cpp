#include "platform/settings/Configuracion.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

namespace brv {
namespace {

QString& carpetaForzada()
{
    static QString carpeta;
    return carpeta;
}

std::unique_ptr<QSettings> abrir()
{
    QString fichero = FicheroConfiguracion();
    auto s = std::make_unique<QSettings>(fichero, QSettings::IniFormat);
    return s;
}

QStringList partes(const QString& seccion)
{
    QString s = seccion;
    s.replace(QLatin1Char('/'), QLatin1Char('\\'));
    QStringList r;
    for (const QString& p : s.split(QLatin1Char('\\'), Qt::SkipEmptyParts))
        r << p;
    return r;
}

// Enters the groups of a section, each part matched case-insensitively.
// Returns false when a part does not exist and crear is false; with crear,
// missing parts are entered with the spelling given.
bool entrar(QSettings& s, const QString& seccion, bool crear)
{
    for (const QString& parte : partes(seccion)) {
        QString real;
        const QStringList grupos = s.childGroups();
        for (const QString& g : grupos) {
            if (g.compare(parte, Qt::CaseInsensitive) == 0) {
                real = g;
                break;
            }
        }
        if (real.isEmpty()) {
            if (!crear)
                return false;
            real = parte;
        }
        s.beginGroup(real);
    }
    return true;
}

QString claveReal(QSettings& s, const QString& clave)
{
    const QStringList claves = s.childKeys();
    for (const QString& k : claves)
        if (k.compare(clave, Qt::CaseInsensitive) == 0)
            return k;
    return QString();
}

} // namespace

void UsarCarpetaConfiguracion(const QString& carpeta)
{
    carpetaForzada() = carpeta;
}

QString FicheroConfiguracion()
{
    QString carpeta = carpetaForzada();
    if (carpeta.isEmpty())
        carpeta = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                  + QStringLiteral("/Brinvaloto");
    QDir().mkpath(carpeta);
    return carpeta + QStringLiteral("/Brinvaloto.ini");
}

QString LeerConfiguracion(const QString& seccion, const QString& clave, const QString& porDefecto)
{
    auto s = abrir();
    if (!entrar(*s, seccion, false))
        return porDefecto;
    const QString k = claveReal(*s, clave);
    if (k.isEmpty())
        return porDefecto;
    return s->value(k).toString();
}

void GuardarConfiguracion(const QString& seccion, const QString& clave, const QString& valor)
{
    auto s = abrir();
    entrar(*s, seccion, true);
    QString k = claveReal(*s, clave);
    if (k.isEmpty())
        k = clave;
    s->setValue(k, valor);
    s->sync();
}

void BorrarConfiguracion(const QString& seccion, const QString& clave)
{
    auto s = abrir();
    if (!entrar(*s, seccion, false))
        return;
    if (clave.isEmpty()) {
        s->remove(QString()); // everything in the current group
    } else {
        const QString k = claveReal(*s, clave);
        if (!k.isEmpty())
            s->remove(k);
    }
    s->sync();
}

QList<QPair<QString, QString>> LeerSeccionConfiguracion(const QString& seccion)
{
    QList<QPair<QString, QString>> r;
    auto s = abrir();
    if (!entrar(*s, seccion, false))
        return r;
    const QStringList claves = s->childKeys();
    for (const QString& k : claves)
        r.append({k, s->value(k).toString()});
    return r;
}

QStringList SubseccionesConfiguracion(const QString& seccion)
{
    auto s = abrir();
    if (!entrar(*s, seccion, false))
        return {};
    return s->childGroups();
}

} // namespace brv
