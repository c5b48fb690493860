/*
 * Turns caught exceptions into a number and a Spanish text, shows them in a message box, and
 * appends lines to the action log. One private classification decides both number and text, so the
 * two agree for the same exception. MostrarError passes both to the box, while RegistrarFallo
 * builds its own cause text and hands it to EscribirLog. Writing to the log can itself throw, so a
 * caller already handling a failure has to be ready for a second one.
 */
#include "core/modErrores.h"

#include "core/Dialogos.h"
#include "core/LimitesValores.h"
#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "core/Rutas.h"
#include "platform/Errores.h"

#include <QFile>
#include <QObject>
#include <QSysInfo>
#include <QStringConverter>

#include <future>
#include <new>
#include <regex>
#include <stdexcept>
#include <system_error>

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
    // The log gets the raw what() text, not the friendlier sentence of DescripcionError, so the
    // technical cause is kept. An ErrorNumerado is written as number and description instead, for
    // example "75 No se puede leer ...".
    QString causa = QString::fromUtf8(error.what());
    if (const auto* n = dynamic_cast<const ErrorNumerado*>(&error))
        causa = QString::number(n->numero()) + QLatin1Char(' ') + n->descripcion();
    EscribirLog(texto, detalle, causa);
}

namespace {

enum class ClaseExcepcion { Numerada, Propia, Memoria, Biblioteca };

// The program throws ErrorNumerado, and std::runtime_error or
// std::logic_error (or a class of its own over them) with a Spanish text;
// every other exception, and the subclasses the standard library throws
// from those two, come from the library and carry its text in English.
ClaseExcepcion claseDe(const std::exception& e)
{
    // The order of these tests matters: the specific types come before the base classes that would
    // also match them.
    if (dynamic_cast<const ErrorNumerado*>(&e))
        return ClaseExcepcion::Numerada;
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return ClaseExcepcion::Memoria;
    // These standard classes derive from runtime_error or logic_error, so they must be caught
    // before the test for those two. An std::out_of_range, which is a logic_error, would otherwise
    // count as Propia and its English text would reach the user.
    if (dynamic_cast<const std::system_error*>(&e) || dynamic_cast<const std::regex_error*>(&e)
        || dynamic_cast<const std::range_error*>(&e) || dynamic_cast<const std::overflow_error*>(&e)
        || dynamic_cast<const std::underflow_error*>(&e) || dynamic_cast<const std::out_of_range*>(&e)
        || dynamic_cast<const std::length_error*>(&e) || dynamic_cast<const std::invalid_argument*>(&e)
        || dynamic_cast<const std::domain_error*>(&e) || dynamic_cast<const std::future_error*>(&e))
        return ClaseExcepcion::Biblioteca;
    if (dynamic_cast<const std::runtime_error*>(&e) || dynamic_cast<const std::logic_error*>(&e))
        return ClaseExcepcion::Propia;
    // Reached by exceptions outside both families, such as std::bad_cast.
    return ClaseExcepcion::Biblioteca;
}

} // namespace

QString DescripcionError(const std::exception& error)
{
    switch (claseDe(error)) {
    // The static_cast holds because claseDe answers Numerada only after a dynamic_cast to
    // ErrorNumerado succeeded.
    case ClaseExcepcion::Numerada: return static_cast<const ErrorNumerado&>(error).descripcion();
    case ClaseExcepcion::Propia: return QString::fromUtf8(error.what());
    case ClaseExcepcion::Memoria:
        qWarning("Memoria agotada: %s", error.what());
        return QStringLiteral("No se ha podido terminar la operación porque no queda memoria libre; cierre otras "
                              "ventanas o programas y vuelva a intentarlo");
    case ClaseExcepcion::Biblioteca: break;
    }
    qWarning("Fallo interno: %s", error.what());
    return QStringLiteral("No se ha podido terminar la operación por un fallo interno del programa");
}

int NumeroError(const std::exception& error)
{
    switch (claseDe(error)) {
    case ClaseExcepcion::Numerada: return static_cast<const ErrorNumerado&>(error).numero();
    case ClaseExcepcion::Memoria: return 7;
    // Propia and Biblioteca share number 5; only their descriptions differ.
    default: return 5;
    }
}

void MostrarErrorDespues(QObject* contexto, const std::exception& error)
{
    // Number and text are taken now, because the exception is gone by the time the queued call
    // runs. The lambda holds its own copies, and Qt drops the call if `contexto` is destroyed
    // first.
    const int numero = NumeroError(error);
    const QString descripcion = DescripcionError(error);
    QMetaObject::invokeMethod(contexto, [numero, descripcion] { MostrarError(numero, descripcion); },
                              Qt::QueuedConnection);
}

void MostrarError(const std::exception& error)
{
    // A refused value is no fault of the program: its message alone.
    if (const auto* d = dynamic_cast<const DatoNoValido*>(&error)) {
        // This path bypasses the numbered overload, so it has to restore the pointer itself.
        RestablecerPuntero();
        Mensaje(d->descripcion(), Botones::Aceptar, Icono::Exclamacion);
        return;
    }
    MostrarError(NumeroError(error), DescripcionError(error));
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
    // Append keeps the earlier lines and creates the file when it is missing, as happens after a
    // backup has renamed "LOG" aside.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        throw ErrorNumerado(75, QStringLiteral("Error de acceso a la ruta o al archivo: ") + f.fileName());
    auto codificar = QStringEncoder(QStringConverter::System);
    const QByteArray linea = codificar(campos.join(QLatin1Char(';')) + QStringLiteral("\r\n"));
    // A short write counts as a failure. The flush forces buffered bytes out here, so that an
    // error such as a full disk is thrown instead of being lost when the destructor closes the
    // file.
    if (f.write(linea) != linea.size() || !f.flush())
        throw ErrorNumerado(75, QStringLiteral("Error de acceso a la ruta o al archivo: ") + f.fileName());
}

QString NombreEquipo()
{
    return QSysInfo::machineHostName().left(255);
}

QString NombreUsuarioWindows()
{
    // USER wins over USERNAME when both are set; with neither, the result is empty. The name is
    // cut at the first NUL character, if there is one.
    QString u = qEnvironmentVariable("USER");
    if (u.isEmpty())
        u = qEnvironmentVariable("USERNAME");
    const int nul = u.indexOf(QChar(0));
    return nul >= 0 ? u.left(nul) : u;
}

} // namespace brv
