#include "core/modErrores.h"

#include "core/Dialogos.h"
#include "core/LimitesValores.h"
#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "core/Rutas.h"
#include "platform/Errores.h"

#include <QFile>
#include <QSysInfo>
#include <QStringConverter>

#include <new>

namespace brv {

QString TextoError(int numero, const QString& descripcion)
{
    return QStringLiteral("Se ha producido el error nº ") + QString::number(numero) + QStringLiteral(".\n")
           + descripcion + QStringLiteral(".");
}

void MostrarError(int numero, const QString& descripcion)
{
    RestablecerPuntero();
    Mensaje(TextoError(numero, descripcion), Botones::Aceptar, Icono::Informacion);
}

void RegistrarFallo(const QString& texto, const QString& detalle, const std::exception& error)
{
    QString causa = QString::fromUtf8(error.what());
    if (const auto* n = dynamic_cast<const ErrorNumerado*>(&error))
        causa = QString::number(n->numero()) + QLatin1Char(' ') + n->descripcion();
    EscribirLog(texto, detalle, causa);
}

void MostrarError(const std::exception& error)
{
    // A refused value is no fault of the program: its message alone.
    if (const auto* d = dynamic_cast<const DatoNoValido*>(&error)) {
        RestablecerPuntero();
        Mensaje(d->descripcion(), Botones::Aceptar, Icono::Exclamacion);
        return;
    }
    if (const auto* n = dynamic_cast<const ErrorNumerado*>(&error)) {
        MostrarError(n->numero(), n->descripcion());
        return;
    }
    if (dynamic_cast<const std::bad_alloc*>(&error)) {
        MostrarError(7, QStringLiteral("Memoria insuficiente"));
        return;
    }
    MostrarError(5, QString::fromUtf8(error.what()));
}

void EscribirLog(const QString& texto, const QString& detalle1, const QString& detalle2)
{
    const QDateTime ahora = Ahora();
    const QStringList campos = {
        NombreEquipo(),
        NombreUsuarioWindows(),
        FicheroEmpresa,
        UsuarioActual,
        ahora.date().toString(QStringLiteral("dd-MM-yyyy")),
        ahora.time().toString(QStringLiteral("HH:mm:ss")),
        texto + QLatin1Char(' ') + detalle1 + QLatin1Char(' ') + detalle2,
    };
    // The line is written in one piece between the open and the close, so
    // workstations sharing the folder never interleave inside a line.
    QFile f(RutaEnDatos(QStringLiteral("LOG")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        throw ErrorNumerado(75, QStringLiteral("Error de acceso a la ruta o al archivo: ") + f.fileName());
    auto codificar = QStringEncoder(QStringConverter::System);
    const QByteArray linea = codificar(campos.join(QLatin1Char(';')) + QStringLiteral("\r\n"));
    if (f.write(linea) != linea.size() || !f.flush())
        throw ErrorNumerado(75, QStringLiteral("Error de acceso a la ruta o al archivo: ") + f.fileName());
}

QString NombreEquipo()
{
    return QSysInfo::machineHostName().left(255);
}

QString NombreUsuarioWindows()
{
    QString u = qEnvironmentVariable("USER");
    if (u.isEmpty())
        u = qEnvironmentVariable("USERNAME");
    const int nul = u.indexOf(QChar(0));
    return nul >= 0 ? u.left(nul) : u;
}

} // namespace brv
