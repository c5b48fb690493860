/*
 * Prepares the program's shared variables and runs the start-up steps supplied by the caller. Main
 * treats a failure as final: it shows the error and skips the remaining steps. IniciarAplicacion
 * works the other way, wrapping each step that may fail in sinFallar so that the others still run.
 * Both write their results to global variables, so the order of the assignments matters.
 */
#include "core/modArranque.h"

#include "core/AjustesFormato.h"

#include "core/ClavesInstalacion.h"
#include "core/ModGlobales.h"
#include "core/Rutas.h"
#include "core/modFicheros.h"
#include "core/modErrores.h"
#include "platform/settings/Configuracion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QTextStream>

namespace brv {
namespace {

// Runs one step of the initialisation, passing its failure over.
template <typename Fn> void sinFallar(Fn&& paso)
{
    // Exceptions derived from std::exception are swallowed here; any other type still reaches the
    // caller. Assignments made before the failure remain.
    try {
        paso();
    } catch (const std::exception&) {
    }
}

} // namespace

void LeerFicheroVersion()
{
    QString titulo = QString::fromUtf8(TituloEdicionEstandar);
    QFile f(QDir::current().filePath(QStringLiteral("version.txt")));
    if (f.exists() && f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        const QString linea = QTextStream(&f).readLine();
        // The whole line must match: "1" chooses the first alternate title, but "1 " with a
        // trailing space keeps the standard one.
        if (linea == QLatin1String("1"))
            titulo = QString::fromUtf8(TituloEdicionUno);
        else if (linea == QLatin1String("2"))
            titulo = QString::fromUtf8(TituloEdicionDos);
    }
    // The text is already decoded from UTF-8, so an accented letter counts as one character. A
    // title of 19 characters gets 11 spaces, and a longer one than 30 would be cut.
    DescripcionVersion = titulo.left(30).leftJustified(30, QLatin1Char(' '));
}

bool Main(const PasosArranque& pasos)
{
    try {
        // Each step may be left empty. Calling an empty std::function would throw, and the catch
        // below would end the start-up.
        if (pasos.cargarUrlsTbai)
            pasos.cargarUrlsTbai();
        LeerFicheroVersion();
        // The default is set first and stays in place when the setting is empty or ExisteFichero
        // does not find its target.
        CarpetaCopias = QStringLiteral("COPIAS");
        const QString nube = LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("DirectorioNube"));
        if (!nube.isEmpty() && ExisteFichero(nube))
            CarpetaCopias = nube;
        if (pasos.cambiarClaveUsuarios)
            pasos.cambiarClaveUsuarios();
        // Read after the re-keying step, so that the variable holds the password in force once
        // that step has run.
        ClaveBaseUsuarios = LeerClaveBaseUsuarios();
        if (pasos.prepararBasesDatos)
            pasos.prepararBasesDatos();
        if (pasos.mostrarInicio)
            pasos.mostrarInicio();
        return true;
    } catch (const std::exception& e) {
        MostrarError(e);
        return false;
    }
}

void IniciarAplicacion(const std::function<void(bool)>& mostrarMenusNotas)
{
    sinFallar([] { RutaAplicacion = CarpetaDatos(); });
    CambioMonedaSecundaria = 166.386;
    NumDecimalesTotalDocumento = 2;
    NumDecimalesCantidadTicket = 0;
    PedirEmpresaAlIniciar = true;
    PantallaTicketsAbierta = false;
    // Set before the setting is read, so that a failed read leaves the mode on. An empty setting
    // or exactly "Si" also means on; any other text, "si" included, turns it off.
    ModoBActivo = true;
    sinFallar([] {
        const QString modoB = LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ModoB"));
        ModoBActivo = modoB.isEmpty() || modoB == QLatin1String("Si");
    });
    // The program formats numbers with its own separators unless
    // "Opciones\NoConfiguracionRegional" is "Si"; the system's settings are left alone.
    sinFallar([] { CargarSeparadoresRegionales(); });
    sinFallar([] { ListaFuentes = QFontDatabase::families(); });
    // Runs after ModoBActivo has its final value, since the menus are shown or hidden by it.
    if (mostrarMenusNotas)
        sinFallar([&] { mostrarMenusNotas(ModoBActivo); });
    MonedaDual = true;
    NumDecimalesPesetas = 0;
    NumDecimalesEuros = 2;
    NumDecimalesCantidades = 2;
    NumDecimalesDescuento = 2;
    ResultadoSeleccion = -1;
}

} // namespace brv
