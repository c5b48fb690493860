/*
 * Resolves a ticket printer from its settings and carries a composed job to it, either drawn on a
 * page surface or written as bytes to an output. ImprimirTicket picks between dibujar and enviar,
 * and logs their answer when it is not correct. The byte route builds its pieces with the same
 * helpers as BytesTrabajoTicket, so that stream matches what a completed send writes. The output
 * factory, the wait function and the flag that refuses a second print are function-local statics
 * shared by all callers.
 */
#include "printing/CanalTicket.h"

#include "core/Dialogos.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "platform/Errores.h"
#include "platform/devices/Ansi.h"
#include "platform/devices/PuertoSerie.h"
#include "platform/print/Impresoras.h"
#include "platform/print/Superficie.h"
#include "platform/settings/Configuracion.h"
#include "printing/ControlImpresora.h"

#include <QFileInfo>
#include <QtDebug>

namespace brv {
namespace {


FabricaSalidaTicket& fabricaFijada()
{
    static FabricaSalidaTicket f;
    return f;
}

std::function<void(int)>& esperaFijada()
{
    static std::function<void(int)> f;
    return f;
}

bool& enCurso()
{
    static bool b = false;
    return b;
}

// The printer name of a "[Windows]. <name>" setting.
int retardoPuerto()
{
    const QString texto = LeerConfiguracion(SeccionTpv, QStringLiteral("RetardoPuertoImpresion"));
    // An unset delay gives 100 ms, and a negative number is raised to 0.
    if (texto.isEmpty())
        return 100;
    return std::max(0, int(ConvertirTextoALong(texto)));
}

QByteArray finLinea(RutaTicket ruta)
{
    return ruta == RutaTicket::Dispositivo ? FinLineaDispositivo : FinLineaTicket;
}

// Control codes pass through untouched and get no line end, so a cut adds no feed of its own. A
// row with empty text still yields its line end.
QByteArray bytesPieza(const ImpresoraTicket& impresora, const TrabajoTicket::Pieza& pieza)
{
    if (!pieza.esLinea)
        return pieza.codigos;
    return CodificarLineaTicket(pieza.linea, impresora.estilo) + finLinea(impresora.ruta);
}

bool enmarcada(const ImpresoraTicket& impresora, const TrabajoTicket& trabajo)
{
    return trabajo.conInicioYFin && impresora.ruta != RutaTicket::Dispositivo;
}

QString nombreRuta(const ImpresoraTicket& i)
{
    switch (i.ruta) {
    case RutaTicket::Dibujada: return QStringLiteral("impresora ") + i.impresora;
    case RutaTicket::Cruda: return QStringLiteral("impresora directa ") + i.impresora;
    case RutaTicket::Serie: return QStringLiteral("puerto serie ") + i.puerto;
    case RutaTicket::Dispositivo: return QStringLiteral("puerto ") + i.puerto;
    }
    return QString();
}

// Null means there is nothing to write to: the serial settings were refused, or the route is the
// drawn one. The serial settings are applied here because enviar opens the object as it receives
// it.
std::unique_ptr<SalidaBruta> salidaPorDefecto(const ImpresoraTicket& impresora)
{
    switch (impresora.ruta) {
    case RutaTicket::Cruda:
        return std::make_unique<SalidaCups>(impresora.impresora.isEmpty() ? ImpresoraPrograma().nombre()
                                                                          : impresora.impresora,
                                            TituloAplicacion());
    case RutaTicket::Serie: {
        auto puerto = std::make_unique<PuertoSerie>();
        puerto->setCommPort(impresora.dispositivo);
        if (!puerto->setSettings(impresora.ajustesSerie))
            return nullptr;
        return puerto;
    }
    case RutaTicket::Dispositivo:
        return std::make_unique<SalidaFichero>(impresora.dispositivo);
    case RutaTicket::Dibujada:
        break;
    }
    return nullptr;
}

void esperar(int ms)
{
    if (esperaFijada())
        esperaFijada()(ms);
    else
        PausaDispositivo(ms);
}

// `abierta` is set only after the last row, so an ErrorNumerado midway leaves it false and the
// print incorrect. A failure while printing the third of five rows answers with lineas at 2 and
// the message in error.
ResultadoImpresion dibujar(const TrabajoTicket& trabajo, SuperficieImpresion& pagina)
{
    ResultadoImpresion r;
    try {
        for (const TrabajoTicket::Pieza& p : trabajo.piezas()) {
            if (!p.esLinea)
                continue;
            pagina.setFuenteNombre(p.linea.fuente);
            pagina.setFuenteTamano(p.linea.tamano);
            pagina.setFuenteNegrita(p.linea.negrita);
            pagina.setFuenteCursiva(p.linea.cursiva);
            pagina.setFuenteSubrayada(p.linea.subrayado);
            pagina.imprimir(p.linea.texto);
            ++r.lineas;
        }
        r.abierta = true;
    } catch (const ErrorNumerado& e) {
        r.error = e.descripcion();
    }
    return r;
}

ResultadoImpresion enviar(const ImpresoraTicket& impresora, const TrabajoTicket& trabajo)
{
    ResultadoImpresion r;
    // A port with no device is refused before anything is opened. A raw job needs no device, and a
    // fixed factory supplies its own output, so both pass.
    if (impresora.ruta != RutaTicket::Cruda && impresora.dispositivo.isEmpty() && !fabricaFijada()) {
        r.error = QStringLiteral("El puerto \"%1\" no corresponde a ningún dispositivo.").arg(impresora.puerto);
        return r;
    }
    std::unique_ptr<SalidaBruta> salida = fabricaFijada() ? fabricaFijada()(impresora) : salidaPorDefecto(impresora);
    if (!salida) {
        r.error = QStringLiteral("Ajustes de puerto no válidos: %1").arg(impresora.ajustesSerie);
        return r;
    }
    if (!salida->abrir()) {
        r.error = salida->error();
        if (impresora.ruta == RutaTicket::Cruda)
            Mensaje(QStringLiteral("Controlador de Impresora no reconocido."));
        return r;
    }
    r.abierta = true;
    // The type of the output decides this, not the route: a factory output that is no PuertoSerie
    // skips it even on the serial route.
    if (auto* serie = dynamic_cast<PuertoSerie*>(salida.get()))
        serie->VaciarEntrada();
    const bool pausa = impresora.ruta == RutaTicket::Serie || impresora.ruta == RutaTicket::Dispositivo;
    // The first failed write stores its error and turns later calls into no-ops, so the end codes
    // are not sent after a broken row. `bytes` counts successful writes only, and empty codes
    // never reach the output.
    auto escribir = [&](const QByteArray& bytes) {
        if (!r.error.isEmpty() || bytes.isEmpty())
            return;
        if (salida->escribir(bytes))
            r.bytes += bytes.size();
        else
            r.error = salida->error();
    };
    if (enmarcada(impresora, trabajo))
        escribir(impresora.inicio);
    for (const TrabajoTicket::Pieza& p : trabajo.piezas()) {
        escribir(bytesPieza(impresora, p));
        if (!r.error.isEmpty())
            break;
        // A row counts once its write has succeeded, and only rows cause a pause: three rows and a
        // cut at 100 ms wait 300 ms in all.
        if (p.esLinea) {
            ++r.lineas;
            if (pausa)
                esperar(impresora.retardoMs);
        }
    }
    if (enmarcada(impresora, trabajo))
        escribir(impresora.fin);
    // Closing is attempted even after a failed write. Its own failure spoils the print too, but
    // does not replace an earlier error.
    if (!salida->cerrar() && r.error.isEmpty())
        r.error = salida->error();
    return r;
}

} // namespace

bool EsImpresoraPdf(const ImpresoraTicket& impresora)
{
    return impresora.ruta == RutaTicket::Dibujada && impresora.impresora == ImpresoraArchivoPdf;
}

RutaTicket RutaImpresoraSistema(const QString& nombre, bool usarCodigos)
{
    return usarCodigos && nombre != ImpresoraArchivoPdf ? RutaTicket::Cruda : RutaTicket::Dibujada;
}

QString ProblemaImpresoraTicket(const ImpresoraTicket& i)
{
    const QString elegir = QStringLiteral(" Elija al cobrar un ticket una impresora del sistema o «")
                           + ImpresoraArchivoPdf + QStringLiteral("».");
    switch (i.ruta) {
    case RutaTicket::Dibujada:
    case RutaTicket::Cruda:
        if (EsImpresoraPdf(i) || (i.ruta == RutaTicket::Cruda && fabricaFijada()))
            return QString(); // a raw job goes to the output set in its place
        if (i.impresora.isEmpty())
            return QString(); // the program's printer, which says itself what fails
        return ImpresorasInstaladas().contains(i.impresora)
                   ? QString()
                   : QStringLiteral("La impresora «") + i.impresora
                         + QStringLiteral("» no está instalada en este equipo.") + elegir;
    case RutaTicket::Serie:
    case RutaTicket::Dispositivo:
        if (fabricaFijada())
            return QString(); // the output is the one set in its place
        if (i.puerto.trimmed().isEmpty())
            return QStringLiteral("No hay ninguna impresora de tickets configurada.") + elegir;
        if (i.dispositivo.isEmpty() || !QFileInfo::exists(i.dispositivo))
            return QStringLiteral("La impresora de tickets del puerto ") + i.puerto
                   + QStringLiteral(" no está conectada a este equipo.") + elegir;
        return QString();
    }
    return QString();
}

// The warning goes out first and does not depend on the log. An exception from EscribirLog stops
// here, so it cannot displace the result that ImprimirTicket is about to return.
void AnotarFalloImpresion(const QString& donde, const QString& error)
{
    qWarning().noquote() << "Impresión fallida en" << donde << ":" << error;
    try {
        EscribirLog(QStringLiteral("Error de impresión"), donde, error);
    } catch (const std::exception& e) {
        qWarning().noquote() << "No se puede anotar en el registro:" << e.what();
    }
}

// Points the printer at its own port: the serial port or the device file.
static void apuntarAlPuertoTicket(ImpresoraTicket& i, const ClavesImpresoraTicket& c)
{
    i.ruta = EsPuertoSerieTicket(i.puerto) ? RutaTicket::Serie : RutaTicket::Dispositivo;
    i.impresora.clear();
    i.dispositivo = RutaDispositivoPuerto(i.puerto);
    i.ajustesSerie = ConfiguracionPuertoSerie(c.prefijoSerie);
    i.retardoMs = retardoPuerto();
}

// De reads the port name whatever the connection is, so a system printer can be redirected here
// without reading it again. Its control codes are kept, and a printer already on a port comes back
// unchanged.
ImpresoraTicket ImpresoraTicket::DelPuerto(bool segunda)
{
    ImpresoraTicket i = De(segunda);
    if (i.ruta == RutaTicket::Dibujada || i.ruta == RutaTicket::Cruda)
        apuntarAlPuertoTicket(i, ClavesImpresoraTicket::De(segunda));
    return i;
}

// The connection setting wins over the model, and the model over the port. Only a printer named by
// the connection can take the raw route; one named by the model is drawn whatever usarCodigos
// says.
ImpresoraTicket ImpresoraTicket::De(bool segunda)
{
    const ClavesImpresoraTicket c = ClavesImpresoraTicket::De(segunda);
    auto leer = [](const QString& clave) { return LeerConfiguracion(SeccionTpv, clave); };
    ImpresoraTicket i;
    const QString conexion = leer(c.conexion);
    const QString modelo = leer(c.modelo);
    i.puerto = PuertoImpresora(leer(c.puerto));
    if (!conexion.isEmpty()) {
        i.impresora = ImpresoraDeConexionWindows(conexion);
        i.ruta = RutaImpresoraSistema(i.impresora, leer(c.usarCodigos) == QLatin1String("Si"));
    } else if (EsConexionWindows(modelo)) {
        i.ruta = RutaTicket::Dibujada;
        i.impresora = ImpresoraDeConexionWindows(modelo);
    } else {
        apuntarAlPuertoTicket(i, c);
    }
    i.inicio = LeerCodigosControl(c.inicioDatos);
    i.fin = LeerCodigosControl(c.finDatos);
    i.cortePapel = LeerCodigosControl(c.cortePapel);
    i.estilo.activaGrande = LeerCodigosControl(c.activaGrande);
    i.estilo.quitaGrande = LeerCodigosControl(c.quitaGrande);
    i.estilo.activaSubrayado = LeerCodigosControl(c.activaSubrayado);
    i.estilo.quitaSubrayado = LeerCodigosControl(c.quitaSubrayado);
    i.estilo.activaColor = LeerCodigosControl(c.activaColor);
    i.estilo.quitaColor = LeerCodigosControl(c.quitaColor);
    return i;
}

QByteArray CodificarLineaTicket(const LineaTicket& linea, const CodigosEstilo& c)
{
    QByteArray b = CodificarAnsi(linea.texto);
    if (linea.sinCodigos)
        return b;
    // Each step wraps the result of the one before, so the order of these tests is the nesting. An
    // underlined, coloured row of size 12 becomes activaColor, activaSubrayado, activaGrande,
    // text, quitaGrande, quitaSubrayado, quitaColor. Size 10 gets no large print codes.
    if (linea.tamano > 10)
        b = c.activaGrande + b + c.quitaGrande;
    if (linea.subrayado)
        b = c.activaSubrayado + b + c.quitaSubrayado;
    if (linea.color)
        b = c.activaColor + b + c.quitaColor;
    return b;
}

// Plain rows "A" and "B" on the serial route give the start codes, A 10 13, B 10 13 and the end
// codes; on the device route they give just A 13 10, B 13 10.
QByteArray BytesTrabajoTicket(const ImpresoraTicket& impresora, const TrabajoTicket& trabajo)
{
    QByteArray b;
    if (enmarcada(impresora, trabajo))
        b += impresora.inicio;
    for (const TrabajoTicket::Pieza& p : trabajo.piezas())
        b += bytesPieza(impresora, p);
    if (enmarcada(impresora, trabajo))
        b += impresora.fin;
    return b;
}

ResultadoImpresion ImprimirTicket(const ImpresoraTicket& impresora, const TrabajoTicket& trabajo,
                                  SuperficieImpresion* pagina)
{
    ResultadoImpresion r;
    if (enCurso()) {
        r.error = QStringLiteral("Ya hay una impresión de tickets en curso.");
    } else {
        enCurso() = true;
        // Clears the flag on leaving the block, also when an exception passes through; otherwise
        // later prints would all be refused. The refused branch never creates it, so it cannot
        // clear the flag of the print still running.
        struct Fin {
            ~Fin() { enCurso() = false; }
        } fin;
        r = impresora.ruta == RutaTicket::Dibujada ? dibujar(trabajo, pagina ? *pagina : ImpresoraPrograma())
                                                   : enviar(impresora, trabajo);
    }
    if (!r.correcta())
        AnotarFalloImpresion(nombreRuta(impresora), r.error);
    return r;
}

void FijarFabricaSalidaTicket(FabricaSalidaTicket fabrica)
{
    fabricaFijada() = std::move(fabrica);
}

void EsperarTicket(int ms) { esperar(ms); }

void FijarEsperaPuertoTicket(std::function<void(int)> espera)
{
    esperaFijada() = std::move(espera);
}

bool ImpresionTicketEnCurso()
{
    return enCurso();
}

} // namespace brv
