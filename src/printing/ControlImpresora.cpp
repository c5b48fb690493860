/*
 * Turns the ticket printers' settings into what a print needs (colours, control-code bytes, serial
 * line texts, settings keys, device paths) and checks ticket printer 1's port. The check is a
 * chain: the stored port name is normalised, classed as serial or not, resolved to a device path
 * and handed to the installed status source, or to the system's own check when none is installed.
 * That source is the one changeable state kept between calls. The colour routines share one table,
 * and the control-code routines share one parser.
 */
#include "printing/ControlImpresora.h"

#include "core/Dialogos.h"
#include "core/modFormatos.h"
#include "platform/devices/PuertoSerie.h"
#include "platform/devices/Salida.h"
#include "platform/print/Impresoras.h"
#include "platform/settings/Configuracion.h"

#include <QDir>
#include <QRegularExpression>

#include <array>
#include <cerrno>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <linux/lp.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace brv {
namespace {


// The name has to stay plain ASCII: the lookup compares it as Latin-1 while the list of names
// decodes it as UTF-8.
struct ColorNombrado {
    const char* nombre;
    quint8 rojo, verde, azul;
};

// The sixteen colours of the standard palette, in palette order: the order
// in which the format designer offers them too. Any other name is black.
constexpr std::array<ColorNombrado, 16> Paleta{{
    {"Negro", 0, 0, 0},
    {"Azul", 0, 0, 128},
    {"Verde", 0, 128, 0},
    {"Aguamarina", 0, 128, 128},
    {"Rojo", 128, 0, 0},
    {"Fucsia", 128, 0, 128},
    {"Amarillo", 128, 128, 0},
    {"Blanco", 192, 192, 192},
    {"Gris", 128, 128, 128},
    {"Azul Claro", 0, 0, 255},
    {"Verde claro", 0, 255, 0},
    {"Aguamarina claro", 0, 255, 255},
    {"Rojo claro", 255, 0, 0},
    {"Fucsia claro", 255, 0, 255},
    {"Amarillo claro", 255, 255, 0},
    {"Blanco brillante", 255, 255, 255},
}};

// Only a text of no length falls back; a value of blanks is returned as it stands.
QString valorOPorDefecto(const QString& clave, const QString& porDefecto)
{
    const QString v = LeerConfiguracion(SeccionTpv, clave);
    return v.isEmpty() ? porDefecto : v;
}

EstadoPuerto estadoDelSistema(const QString& dispositivo, bool serie)
{
    EstadoPuerto e;
#ifdef Q_OS_LINUX
    const QByteArray ruta = QFile::encodeName(dispositivo);
    // Without O_NONBLOCK the open of a serial port could wait for the carrier line; O_NOCTTY keeps
    // the port from becoming the program's controlling terminal.
    const int fd = ::open(ruta.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        e.codigoApertura = -1;
        return e;
    }
    e.abierto = true;
    // Set before the status is asked for, so a serial port, or a device that knows no such request
    // (ENOTTY, EINVAL), passes as soon as it opens.
    e.estadoLeido = true;
    if (!serie) {
        int estado = 0;
        if (::ioctl(fd, LPGETSTATUS, &estado) == 0) {
            // The status lines of a parallel printer: "selected" and "error"
            // are active high and low respectively.
            e.sinPapel = (estado & LP_POUTPA) != 0;
            e.noSeleccionado = (estado & LP_PSELECD) == 0;
            // The error line counts only when paper and selection are in order: a printer out of
            // paper that also pulls this line low gives sinPapel alone, and so one message instead
            // of two.
            e.errorES = (estado & LP_PERRORP) == 0 && !e.sinPapel && !e.noSeleccionado;
        } else if (errno != ENOTTY && errno != EINVAL) {
            // A device that has status lines but cannot report them.
            e.estadoLeido = false;
        }
    }
    ::close(fd);
#else
    // Elsewhere opening the device is the whole check: the problem flags stay false and a failed
    // open keeps the default code -1.
    QFile f(dispositivo);
    e.abierto = f.open(QIODevice::ReadWrite);
    e.estadoLeido = e.abierto;
    Q_UNUSED(serie);
#endif
    return e;
}

// Returned by reference so that FijarFuenteEstadoPuerto can replace it; it is empty until then.
FuenteEstadoPuerto& fuenteEstado()
{
    static FuenteEstadoPuerto f;
    return f;
}

void avisoPuerto(const QString& texto)
{
    Mensaje(texto, Botones::Aceptar, Icono::Exclamacion, QStringLiteral("Impresora de tickets"));
}

} // namespace

QStringList NombresColoresImpresion()
{
    QStringList nombres;
    for (const ColorNombrado& c : Paleta)
        nombres << QString::fromUtf8(c.nombre);
    return nombres;
}

// Packs red in bits 0-7, green in 8-15 and blue in 16-23: "Azul" (0, 0, 128) gives 128 << 16 =
// 8388608. An unknown name gives 0, which a caller cannot tell from "Negro".
quint32 ColorImpresionPorNombre(const QString& nombre)
{
    for (const ColorNombrado& c : Paleta)
        if (nombre == QLatin1String(c.nombre))
            return quint32(c.rojo) | (quint32(c.verde) << 8) | (quint32(c.azul) << 16);
    return 0;
}

bool EsConexionWindows(const QString& conexion)
{
    // 9 is the length of "[Windows]"; ImpresoraDeConexionWindows cuts the same 9 characters, so
    // the two numbers go together.
    return conexion.left(9) == QLatin1String("[Windows]");
}

QString ImpresoraDeConexionWindows(const QString& conexion)
{
    if (!EsConexionWindows(conexion))
        return QString();
    QString entrada = conexion.mid(9);
    // One point at most is dropped: "[Windows].Caja" leaves "Caja", and a second point would stay
    // in the name.
    if (entrada.startsWith(QLatin1Char('.')))
        entrada.remove(0, 1);
    return ImpresoraDeEntrada(entrada);
}

namespace {

// The bytes of a control-code text, and whether every item was a code
// written as one: digits only (blanks around them allowed), 0 to 255.
QByteArray leerCodigosControl(const QString& codigos, bool* validos)
{
    QByteArray bytes;
    bool todos = true;
    // Splitting an empty text would still give one empty item, which would count as invalid and
    // not as a text that sends nothing.
    if (!codigos.isEmpty()) {
        for (const QString& item : codigos.split(QLatin1Char(','))) {
            const QString cifras = item.trimmed();
            bool soloCifras = !cifras.isEmpty();
            // toLongLong accepts a sign, so "+27" would pass without this test. It also rules out
            // negatives, which is why only the upper bound is compared below.
            for (const QChar c : cifras)
                soloCifras = soloCifras && c >= QLatin1Char('0') && c <= QLatin1Char('9');
            bool numero = false;
            const qlonglong valor = cifras.toLongLong(&numero);
            todos = todos && soloCifras && numero && valor <= 255;
            // The bytes come from this looser conversion, whatever the strict test said: "27,300"
            // gives the byte 27 alone and is reported as not valid.
            const int codigo = ConvertirTextoAInteger(item);
            if (codigo >= 0 && codigo <= 255)
                bytes += char(codigo);
        }
    }
    if (validos)
        *validos = todos;
    return bytes;
}

} // namespace

QByteArray ConvertirCodigosControl(const QString& codigos)
{
    return leerCodigosControl(codigos, nullptr);
}

bool CodigosControlValidos(const QString& codigos)
{
    bool validos = false;
    leerCodigosControl(codigos, &validos);
    return validos;
}

QByteArray LeerCodigosControl(const QString& clave)
{
    return ConvertirCodigosControl(LeerConfiguracion(SeccionTpv, clave));
}

// The values are joined unchecked. With the prefix "Ticket2" and only the speed set, to 19200, the
// result is "19200,N,8,1".
QString ConfiguracionPuertoSerie(const QString& prefijo)
{
    return valorOPorDefecto(prefijo + QStringLiteral("VelocidadPuerto"), QStringLiteral("9600")) + QLatin1Char(',')
           + valorOPorDefecto(prefijo + QStringLiteral("ParidadPuerto"), QStringLiteral("N")) + QLatin1Char(',')
           + valorOPorDefecto(prefijo + QStringLiteral("DatosPuerto"), QStringLiteral("8")) + QLatin1Char(',')
           + valorOPorDefecto(prefijo + QStringLiteral("ParadaPuerto"), QStringLiteral("1"));
}

// The first four keys follow no common pattern between the printers, so each is spelled out; the
// rest are the prefix plus a fixed ending. The spellings are the keys of stored settings: changing
// one would leave its saved value unread.
ClavesImpresoraTicket ClavesImpresoraTicket::De(bool segunda)
{
    ClavesImpresoraTicket c;
    const QString t = segunda ? QStringLiteral("Ticket2") : QStringLiteral("Ticket");
    c.conexion = segunda ? QStringLiteral("ConexionTicket2") : QStringLiteral("ConexionTicket1");
    c.usarCodigos = segunda ? QStringLiteral("UsarCodigosControlTicket2") : QStringLiteral("UsarCodigosControlTicket1");
    c.modelo = segunda ? QStringLiteral("Impresora2Modelo") : QStringLiteral("TicketModelo");
    c.puerto = segunda ? QStringLiteral("PuertoTicket2") : QStringLiteral("TicketPuerto");
    c.inicioDatos = t + QStringLiteral("InicioDatos");
    c.finDatos = t + QStringLiteral("FinDatos");
    c.activaGrande = t + QStringLiteral("ActivaGrande");
    c.quitaGrande = t + QStringLiteral("QuitaGrande");
    c.activaSubrayado = t + QStringLiteral("ActivaSubrayado");
    c.quitaSubrayado = t + QStringLiteral("QuitaSubrayado");
    c.activaColor = t + QStringLiteral("ActivaColor");
    c.quitaColor = t + QStringLiteral("QuitaColor");
    c.cortePapel = t + QStringLiteral("CortePapel");
    c.prefijoSerie = t;
    return c;
}

QString PuertoImpresora(const QString& puerto)
{
    return puerto == QLatin1String("Impresora") ? QStringLiteral("LPT1") : puerto;
}

// Exactly one space and one digit: "COM1" and "COM 9" are not serial here, although
// RutaDispositivoPuerto finds a device for both.
bool EsPuertoSerieTicket(const QString& puerto)
{
    static const QRegularExpression com(QStringLiteral("^COM [1-8]$"));
    return com.match(puerto).hasMatch();
}

QString RutaDispositivoPuerto(const QString& puerto)
{
    // The setting comes first, so it can redirect even a known port; its key is the name as given,
    // before the trimming done below for the patterns.
    const QString configurado = LeerConfiguracion(QStringLiteral("Puertos"), puerto).trimmed();
    if (!configurado.isEmpty())
        return configurado;
    static const QRegularExpression com(QStringLiteral("^COM ?(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression lpt(QStringLiteral("^LPT(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
    const QString p = puerto.trimmed();
    if (const auto m = com.match(p); m.hasMatch())
        return RutaPuertoSerie(m.captured(1));
    // The parallel routine takes the whole name ("LPT1"), where the serial one takes the number
    // alone ("3" for "COM 3").
    if (const auto m = lpt.match(p); m.hasMatch())
        return RutaPuertoParalelo(p);
#ifdef Q_OS_WIN
    return p;
#else
    // A bare name would become a file in whatever folder the program runs in.
    return QDir::isAbsolutePath(p) ? p : QString();
#endif
}

void FijarFuenteEstadoPuerto(FuenteEstadoPuerto fuente)
{
    fuenteEstado() = std::move(fuente);
}

// A port that does not open or whose status cannot be read ends the check at once, since the flags
// then say nothing. Otherwise each raised flag gives its own message, in the order of the list.
// The messages show the port's name, not its device path.
bool ComprobarPuertoTicket()
{
    const QString p = PuertoImpresora(LeerConfiguracion(SeccionTpv, QStringLiteral("TicketPuerto")));
    const bool serie = EsPuertoSerieTicket(p);
    const QString dispositivo = RutaDispositivoPuerto(p);
    EstadoPuerto e;
    // With no device path nothing is asked: e keeps its defaults, not open and code -1, and is
    // reported below as a failed open.
    if (!dispositivo.isEmpty())
        e = fuenteEstado() ? fuenteEstado()(dispositivo, serie) : estadoDelSistema(dispositivo, serie);
    if (!e.abierto) {
        avisoPuerto(p + QStringLiteral(". Error de apertura del puerto ") + QString::number(e.codigoApertura));
        return false;
    }
    if (!e.estadoLeido) {
        avisoPuerto(p + QStringLiteral(". Error en ClearCommError"));
        return false;
    }
    bool bien = true;
    const std::pair<bool, const char*> problemas[] = {
        {e.generico, ". Error genérico"},
        {e.tiempoAgotado, ". Timeout de impresora"},
        {e.errorES, ". Error de entrada/salida"},
        {e.noSeleccionado, ". Dispositivo no seleccionado"},
        {e.sinPapel, ". Sin papel"},
    };
    for (const auto& [hay, texto] : problemas) {
        if (hay) {
            avisoPuerto(p + QString::fromUtf8(texto));
            bien = false;
        }
    }
    return bien;
}

// Unpacks the bytes in the order ColorImpresionPorNombre packs them, red lowest; reading them as
// Qt's own 0xRRGGBB value would swap red and blue.
QColor ColorQtImpresion(const QString& nombre)
{
    const quint32 c = ColorImpresionPorNombre(nombre);
    return QColor(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff));
}

} // namespace brv
