/*
 * Opens the cash drawer in the way the settings name and shows a message when that fails.
 * AbrirCajon chooses between an outside program, a printer, a serial port and a device written to
 * as a file; all but the program send the setting "Texto". Each route answers whether it worked,
 * and some answer true after a failure that has already been told, so that the user sees one
 * message. The drawer models at the end fill the settings that the next opening reads.
 */
#include "cash/devices/Cajon.h"

#include "cash/devices/Visor.h"
#include "core/Dialogos.h"
#include "core/ImprimirListas.h"
#include "core/frmAcerca.h"
#include "platform/settings/Configuracion.h"
#include "printing/CanalTicket.h"
#include "platform/print/Superficie.h"
#include "printing/ControlImpresora.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace brv {

namespace {

const QString Seccion = QStringLiteral("OpcionesTPV");

QString leer(const char* clave)
{
    return LeerConfiguracion(Seccion, QLatin1String(clave));
}

// An outside program, started without a shell so that nothing in the
// setting is read as a command line; its outcome is not awaited. Only a
// program installed with this one is started: a setting naming any other
// is refused and said.
bool abrirPrograma(const QString& conexion)
{
    const QString programa = ProgramaCajon(conexion);
    if (programa.isEmpty())
        return false;
    if (!ProgramaCajonPermitido(programa)) {
        Mensaje(QStringLiteral("El cajón no se abre con «%1»: solo se ejecutan los programas de la carpeta donde está "
                               "instalado este programa (%2).")
                    .arg(programa, QDir::toNativeSeparators(QCoreApplication::applicationDirPath())),
                Botones::Aceptar, Icono::Exclamacion);
        // True although nothing was started: the refusal has just been shown, and false would make
        // AbrirCajon add its general error.
        return true;
    }
    // Starts the resolved path, the same form the check compared, without arguments. True means
    // only that the process was launched.
    return QProcess::startDetached(QFileInfo(programa).canonicalFilePath(), {});
}

bool porImpresora(const QString& conexion)
{
    ImpresoraTicket impresora;
    // Only the exact value "Si" sends the text as control codes; with any other, or none, it is
    // printed as an ordinary line.
    const bool crudo = leer("UsarCodigosControlCajon") == QLatin1String("Si");
    impresora.ruta = crudo ? RutaTicket::Cruda : RutaTicket::Dibujada;
    if (EsConexionWindows(conexion)) {
        impresora.impresora = ImpresoraDeConexionWindows(conexion);
    }
    TrabajoTicket trabajo;
    trabajo.conInicioYFin = false;
    if (crudo)
        trabajo.codigos(ConvertirCodigosControl(leer("Texto")));
    else
        trabajo.linea(LineaTicket{leer("Texto")});
    const ResultadoImpresion r = ImprimirTicket(impresora, trabajo);
    // Only the drawn route has a document to end here, and only if the printer was opened.
    if (!crudo && r.abierta)
        ImpresoraPrograma().terminarDocumento();
    QCoreApplication::processEvents();
    // A printer the spooler does not know already said so.
    return r.correcta() || (crudo && !r.abierta);
}

bool porPuertoSerie(int numero)
{
    PuertoSerie& puerto = frmAcerca::instancia().comTicket;
    puerto.setCommPort(RutaDispositivoPuerto(QStringLiteral("COM %1").arg(numero)));
    // The port is opened only once its settings have been accepted.
    bool bien = puerto.setSettings(ConfiguracionPuertoSerie(QString())) && puerto.setPortOpen(true);
    if (bien) {
        puerto.VaciarEntrada();
        bien = puerto.Output(ConvertirCodigosControl(leer("Texto")));
        QCoreApplication::processEvents();
    }
    // Runs after a failure too, because the port object is shared through frmAcerca and must not
    // stay open for its next user.
    puerto.setPortOpen(false);
    return bien;
}

bool porDispositivo(const QString& nombre)
{
    const QString ruta = RutaDispositivoPuerto(PuertoImpresora(nombre));
    if (ruta.isEmpty())
        return false;
    SalidaFichero salida(ruta);
    const bool bien = salida.abrir() && salida.escribir(ConvertirCodigosControl(leer("Texto")) + "\r\n");
    // Closed even if opening or writing failed, and its answer counts, since buffered data may
    // fail to go out only at this point.
    const bool cerrada = salida.cerrar();
    QCoreApplication::processEvents();
    return bien && cerrada;
}

} // namespace

void AbrirCajon()
{
    bool bien = true;
    const QString conexion = leer("ConexionCajon");
    // ConexionCajon decides first; PuertoCajon is read only when it is empty.
    if (conexion.startsWith(QLatin1String("[Programa]"))) {
        bien = abrirPrograma(conexion);
    } else if (!conexion.isEmpty()) {
        bien = porImpresora(conexion);
    } else {
        const QString puerto = leer("PuertoCajon");
        // A number other than zero means a serial port, as for "COM 1"; zero leads to the device
        // route.
        if (const int numero = NumeroPuertoCom(puerto)) {
            bien = porPuertoSerie(numero);
        } else {
            if (!HayImpresoras()) {
                AvisarSinImpresoras();
                // Leaves without the general error, as the missing printers have already been
                // reported.
                return;
            }
            bien = porDispositivo(puerto);
        }
    }
    if (!bien)
        Mensaje(MensajeErrorCajon, Botones::Aceptar, Icono::Ninguno);
}

QString ProgramaCajon(const QString& conexion)
{
    if (!conexion.startsWith(QLatin1String("[Programa]")))
        return QString();
    // The mark is 10 characters long. One dot after it is dropped as well, so "[Programa].
    // /opt/abrir" gives "/opt/abrir".
    QString programa = conexion.mid(10);
    if (programa.startsWith(QLatin1Char('.')))
        programa.remove(0, 1);
    return programa.trimmed();
}

bool ProgramaCajonPermitido(const QString& programa)
{
    const QFileInfo fichero(programa);
    // A relative path is refused because what it names would depend on the current folder.
    if (programa.isEmpty() || !fichero.isAbsolute() || !fichero.isFile() || !fichero.isExecutable())
        return false;
    const QString carpeta = QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath();
    // Both paths are resolved, so links and ".." cannot make an outside file look like an inside
    // one. The added slash keeps "/opt/tpv2/x" from matching the folder "/opt/tpv"; subfolders do
    // match. Without the test for an empty folder, the prefix would be "/" and match any absolute
    // path.
    return !carpeta.isEmpty() && fichero.canonicalFilePath().startsWith(carpeta + QLatin1Char('/'));
}

const QList<ModeloCajon>& ModelosCajon()
{
    static const QList<ModeloCajon> modelos = {
        {QStringLiteral("Impresora Epson"), QStringLiteral("LPT1"), QStringLiteral("27,112,48")},
        {QStringLiteral("Serie Epson"), QStringLiteral("COM 1"), QStringLiteral("27,112,48")},
        {QStringLiteral("Impresora Samsung"), QStringLiteral("LPT1"), QStringLiteral("27,112,0,10,100")},
        {QStringLiteral("Serie Samsung"), QStringLiteral("COM 1"), QStringLiteral("0,0,0,0,0,0,0,0,0,0")},
        {QStringLiteral("BPM (Gigant Line)"), QStringLiteral("COM 1"), QStringLiteral("27,81,48")},
        {QStringLiteral("IBM"), QStringLiteral("COM 1"), QStringLiteral("28,30,30,30,30")},
        {QStringLiteral("Serie IGT"), QStringLiteral("COM 1"), QStringLiteral("127")},
        {QStringLiteral("Serie PosElite"), QStringLiteral("COM 1"), QStringLiteral("27,112,0,60,240")},
        {QStringLiteral("Personalizado"), QStringLiteral("LPT1"), QStringLiteral("27,112,48")},
    };
    return modelos;
}

bool AplicarModeloCajon(const QString& nombre)
{
    for (const ModeloCajon& m : ModelosCajon()) {
        if (m.nombre != nombre)
            continue;
        // ConexionCajon is left as it was, so the port saved here takes effect only while that
        // setting is empty. An unknown name saves nothing and returns false.
        GuardarConfiguracion(Seccion, QStringLiteral("ModeloCajon"), m.nombre);
        GuardarConfiguracion(Seccion, QStringLiteral("PuertoCajon"), m.puerto);
        GuardarConfiguracion(Seccion, QStringLiteral("Texto"), m.texto);
        return true;
    }
    return false;
}

} // namespace brv
