/*
 * Builds a fixed sample receipt as a TrabajoTicket and sends it to the ticket printer.
 * ImprimirTicketPrueba resolves the printer once and gives the same ImpresoraTicket to the
 * composer and to the sender, so the rows always suit the route they travel on. Composicion
 * absorbs the differences between routes: a drawn ticket gets its style from the size, bold and
 * underline of each row, the others from control bytes queued between rows.
 */
#include "cash/devices/TicketPrueba.h"

#include "core/Dialogos.h"
#include "core/ImprimirListas.h"
#include "core/Reloj.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "platform/settings/Configuracion.h"
#include "platform/print/Superficie.h"
#include "printing/ControlImpresora.h"

#include <QCoreApplication>
#include <QLocale>

namespace brv {

namespace {

QString leer(const char* clave)
{
    return LeerConfiguracion(QStringLiteral("OpcionesTPV"), QLatin1String(clave));
}

// An unset width counts as 40 columns. A negative number is raised to 0, which makes the rules of
// the ticket empty rows.
int anchoRegla()
{
    const QString texto = leer("TicketNumeroColumnas");
    return texto.isEmpty() ? 40 : std::max(0, ConvertirTextoAInteger(texto));
}

// Builds the sample ticket row by row. Code groups are their own writes; a
// device file ends each of them with 13 10 as it ends a row.
class Composicion {
public:
    // Only a reference to the printer is kept, so the printer must outlive the composer.
    explicit Composicion(const ImpresoraTicket& i) : imp_(i) {}

    void codigos(const QByteArray& bytes)
    {
        // A drawn ticket takes no control bytes, so callers may queue code groups without asking
        // for the route first.
        if (imp_.ruta == RutaTicket::Dibujada)
            return;
        t_.codigos(imp_.ruta == RutaTicket::Dispositivo ? bytes + FinLineaDispositivo : bytes);
    }
    void linea(const QString& texto, int tamano = 10, bool negrita = false, bool subrayado = false)
    {
        LineaTicket l{texto};
        l.tamano = tamano;
        l.negrita = negrita;
        l.subrayado = subrayado;
        // Style codes are queued apart by codigos(), so each row is marked as carrying none of its
        // own.
        l.sinCodigos = true;
        t_.linea(l);
    }
    // A blank row that the serial port sends without the port pause.
    void blancoSinPausa()
    {
        // Queued as a code group the blank is not a row, so its line end has to be added by hand.
        if (imp_.ruta == RutaTicket::Serie)
            t_.codigos(QByteArrayLiteral(" ") + FinLineaTicket);
        else
            linea(QStringLiteral(" "));
    }
    TrabajoTicket trabajo() { return t_; }

private:
    const ImpresoraTicket& imp_;
    TrabajoTicket t_;
};

} // namespace

// The figures agree with each other: 6,01 + 2,50 + 6,50 + 8,30 = 23,31, the printed total. Keep
// them so when changing a row.
TrabajoTicket TrabajoTicketPrueba(const ImpresoraTicket& impresora)
{
    const bool driver = impresora.ruta == RutaTicket::Dibujada;
    const int ancho = anchoRegla();
    const CodigosEstilo& e = impresora.estilo;
    Composicion c(impresora);
    // The start and end codes are written by the channel (routes B and C).
    c.linea(QString(ancho, QLatin1Char('*')));
    // Large print has two forms: the code routes bracket the row with on and off groups, while the
    // drawn route ignores both groups and uses size 20 in bold.
    c.codigos(e.activaGrande);
    c.linea(QStringLiteral("Velnor"), driver ? 20 : 10, driver);
    c.codigos(e.quitaGrande);
    c.linea(QStringLiteral("Fecha: ") + Hoy().toString(QStringLiteral("dd-MM-yyyy")));
    c.linea(QStringLiteral("Hora: ") + QLocale::system().toString(Ahora().time(), QLocale::LongFormat));
    c.linea(QString(ancho, QLatin1Char('-')));
    // The heading and the item rows are fixed text; only the rules above and below follow the
    // configured width.
    c.linea(QStringLiteral("Ct.   Descripcion          Prec.  Impor."));
    c.linea(QString(ancho, QLatin1Char('-')));
    c.linea(QStringLiteral("  1  Referencia 1          6,01    6,01"));
    c.linea(QStringLiteral("  1  Referencia 2          2,50    2,50"));
    c.linea(QStringLiteral("  2  Referencia 3          3,25    6,50"));
    c.linea(QStringLiteral("  2  Referencia 4          4,15    8,30"));
    c.linea(QString());
    c.codigos(e.activaGrande);
    c.linea(QStringLiteral("       Total: 23,31"), driver ? 20 : 10, driver);
    c.codigos(e.quitaGrande);
    c.linea(driver ? QStringLiteral(" ") : QString());
    c.codigos(e.activaSubrayado);
    c.linea(QStringLiteral("** IVA INCLUIDO **"), 10, false, driver);
    c.linea(QStringLiteral("** GRACIAS POR SU COMPRA **"), 10, false, driver);
    c.codigos(e.quitaSubrayado);
    if (driver) {
        c.linea(QStringLiteral(" "));
        c.linea(QStringLiteral("** TICKET DE PRUEBA **"));
    } else {
        c.codigos(e.activaColor);
        c.linea(QStringLiteral("** TICKET DE PRUEBA **"));
        c.codigos(e.quitaColor);
        c.blancoSinPausa();
        c.blancoSinPausa();
        // The cut is queued after two blank rows and before the fifteen that end the ticket on
        // every route.
        c.codigos(impresora.cortePapel);
    }
    for (int i = 0; i < 15; ++i)
        c.linea(QStringLiteral(" "));
    return c.trabajo();
}

void ImprimirTicketPrueba()
{
    try {
        const ImpresoraTicket impresora = ImpresoraTicket::De(false);
        // Both checks below apply only while no connection is named in this setting and port
        // control is set to "Si"; otherwise the job goes straight to printing.
        const bool directo = leer("ConexionTicket1").isEmpty();
        const bool control = leer("ActivarControlPuerto") == QLatin1String("Si");
        if (directo && control && !ComprobarPuertoTicket()) {
            Mensaje(QStringLiteral("Impresora de tickets no conectada o fuera de línea."));
            return;
        }
        if (directo && impresora.ruta == RutaTicket::Dispositivo && control && !HayImpresoras()) {
            AvisarSinImpresoras();
            return;
        }
        const ResultadoImpresion r = ImprimirTicket(impresora, TrabajoTicketPrueba(impresora));
        // The drawn document is still open after ImprimirTicket and has to be ended here, also
        // when printing reported an error after opening it.
        if (impresora.ruta == RutaTicket::Dibujada && r.abierta)
            ImpresoraPrograma().terminarDocumento();
        QCoreApplication::processEvents();
        // A raw job on an unknown printer has already said so.
        if (!r.correcta() && !(impresora.ruta == RutaTicket::Cruda && !r.abierta))
            MostrarError(0, r.error);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

} // namespace brv
