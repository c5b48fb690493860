#pragma once
// The settings of the two ticket printers and the small routines every
// print path shares: colour names, the kind of a connection, control codes,
// the serial line settings, the device behind a port name and the check of
// ticket printer 1's port before a print.
//
// Every routine reads the settings store afresh; nothing is cached.

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>

namespace brv {

// The settings section of the ticket printers and the point-of-sale devices.
inline const QString SeccionTpv = QStringLiteral("OpcionesTPV");

// A right-aligned element starts this many times its own width left of its
// position, which leaves a small gap after it (headers, lines and footers).
inline constexpr double FactorDerechaImpresion = 1.1;

// The colour of a Spanish colour name of a print element, as a 32-bit value
// with red in the lowest byte: one of the sixteen colours of the standard
// palette; any other name (letter case counts) is black.
quint32 ColorImpresionPorNombre(const QString& nombre);
// The sixteen colour names in palette order ("Negro", "Azul", ... "Blanco
// brillante"): what a format's element may name and the designer offers.
QStringList NombresColoresImpresion();

// True when the text begins with "[Windows]" (letter case counts).
bool EsConexionWindows(const QString& conexion);
// The printer a "[Windows]" connection names: the text after "[Windows]"
// and its point, read as an installed printer's entry (ImpresoraDeEntrada);
// "" for any other connection.
QString ImpresoraDeConexionWindows(const QString& conexion);

// The bytes of a control-code text: decimal codes separated by commas. An
// empty item, an item that is no number and a number outside the 16-bit
// range give the byte 0; a number outside 0 to 255 gives nothing.
QByteArray ConvertirCodigosControl(const QString& codigos);
// Whether every item of a control-code text is a whole number from 0 to 255
// written in digits (blanks around it and leading zeros allowed: "27, 33,01");
// the empty text, which sends nothing, is valid. The same reading as
// ConvertirCodigosControl.
bool CodigosControlValidos(const QString& codigos);
// The bytes of the control-code setting OpcionesTPV\<clave>.
QByteArray LeerCodigosControl(const QString& clave);

// "speed,parity,data bits,stop bits" from the four settings that begin with
// the prefix, each 9600, N, 8 or 1 when empty.
QString ConfiguracionPuertoSerie(const QString& prefijo);

// The settings keys of ticket printer 1 or 2.
struct ClavesImpresoraTicket {
    QString conexion, usarCodigos, modelo, puerto;
    QString inicioDatos, finDatos;
    QString activaGrande, quitaGrande, activaSubrayado, quitaSubrayado, activaColor, quitaColor;
    QString cortePapel;
    QString prefijoSerie;
    static ClavesImpresoraTicket De(bool segundaImpresora);
};

// A port setting as the printers read it: "Impresora" stands for "LPT1".
QString PuertoImpresora(const QString& puerto);
// True for "COM 1" to "COM 8", the ports written through the serial port.
bool EsPuertoSerieTicket(const QString& puerto);
// The device file behind a port name: the setting Puertos\<port> when
// present (for example "COM 1" = /dev/ttyUSB0), otherwise the usual device of
// "COM n" (the n-th serial port) or "LPTn" (the n-th parallel port). Any
// other name is its own path. Empty when the port names nothing usable here
// (a relative name that is neither a known port nor a path).
QString RutaDispositivoPuerto(const QString& puerto);

// What a port answers when it is checked.
struct EstadoPuerto {
    bool abierto = false;     // the device could be opened
    int codigoApertura = -1;  // what the failed open answered
    bool estadoLeido = false; // the printer's status could be read
    bool generico = false;
    bool tiempoAgotado = false;
    bool errorES = false;
    bool noSeleccionado = false;
    bool sinPapel = false;
};
// How a port is checked: by default the device is opened (serial ports
// without waiting for the line) and a parallel printer's status lines are
// read; tests give their own answer. An empty function restores the default.
using FuenteEstadoPuerto = std::function<EstadoPuerto(const QString& dispositivo, bool serie)>;
void FijarFuenteEstadoPuerto(FuenteEstadoPuerto fuente);

// Checks ticket printer 1's port (OpcionesTPV\TicketPuerto) before a print:
// each problem found is shown in its own message titled "Impresora de
// tickets", and the answer is false when there was any.
bool ComprobarPuertoTicket();

// The Qt colour of a Spanish colour name of a print element.
QColor ColorQtImpresion(const QString& nombre);

} // namespace brv
