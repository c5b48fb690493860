/*
 * Drives the customer display by turning settings into byte blocks and sending each one in its own
 * open, write and close of the shared port comVisor. fijarPuerto chooses the port and, on request,
 * its serial settings, and the blocks that follow use whatever it left there. MostrarEnVisor does
 * not call it, so the port must already be set, as IniciarVisor does. AplicarModeloVisor fills in
 * the settings that the other routines read afresh on each call.
 */
#include "cash/devices/Visor.h"

#include "core/frmAcerca.h"
#include "core/modFormatos.h"
#include "platform/devices/Ansi.h"
#include "platform/settings/Configuracion.h"
#include "printing/ControlImpresora.h"

#include <QCoreApplication>

namespace brv {

namespace {

const QString Seccion = QStringLiteral("OpcionesTPV");

QString leer(const QString& clave)
{
    return LeerConfiguracion(Seccion, clave);
}

// The settings hold codes as text, such as "67,49,88" in the models below, and are converted each
// time they are used.
QByteArray codigos(const QString& clave)
{
    return ConvertirCodigosControl(leer(clave));
}

// With the first model, clearing the display joins "4,1", "67,49,88" and "23" into a single block.
QByteArray marco(const QString& comando)
{
    return codigos(QStringLiteral("VisorInicioDatos")) + codigos(comando) + codigos(QStringLiteral("VisorFinDatos"));
}

QString nombrePuerto(int numero)
{
    return QStringLiteral("COM %1").arg(numero);
}

void fallo(PuertoSerie& puerto)
{
    // The error text is copied before the port is closed, so closing cannot replace it. This
    // function always leaves by throwing.
    const QString error = puerto.error();
    puerto.setPortOpen(false);
    throw ErrorVisor(error.toStdString());
}

// Opens comVisor, empties its input, writes the block and closes it again.
void escribirBloque(const QByteArray& bytes, bool procesarAbierto)
{
    PuertoSerie& puerto = frmAcerca::instancia().comVisor;
    // The port is held only for the length of one block, so a positioning frame and its text are
    // two separate openings.
    if (!puerto.setPortOpen(true))
        fallo(puerto);
    puerto.VaciarEntrada();
    if (!puerto.Output(bytes))
        fallo(puerto);
    // With this flag events also run while the port is still open, so a handler reached from here
    // must not expect it closed.
    if (procesarAbierto)
        QCoreApplication::processEvents();
    if (!puerto.setPortOpen(false))
        fallo(puerto);
    if (procesarAbierto)
        QCoreApplication::processEvents();
}

void fijarPuerto(bool conAjustes)
{
    PuertoSerie& puerto = frmAcerca::instancia().comVisor;
    // "COM 3" selects port 3; "COM 12" or an unset value falls back to 2. The name is rebuilt from
    // the number before it is mapped to a device path.
    puerto.setCommPort(RutaDispositivoPuerto(nombrePuerto(NumeroPuertoVisor(leer(QStringLiteral("PuertoVisor"))))));
    if (conAjustes && !puerto.setSettings(ConfiguracionPuertoSerie(QStringLiteral("Visor"))))
        throw ErrorVisor("Ajustes del puerto del visor no válidos");
}

int entero(const QString& clave)
{
    return ConvertirTextoAInteger(leer(clave));
}

} // namespace

int NumeroPuertoCom(const QString& puerto)
{
    // Exactly five characters are required, so "COM 10" and "COM3" both give 0.
    if (puerto.size() == 5 && puerto.startsWith(QLatin1String("COM ")) && puerto[4] >= QLatin1Char('1')
        && puerto[4] <= QLatin1Char('9'))
        return puerto[4].digitValue();
    return 0;
}

int NumeroPuertoVisor(const QString& puerto)
{
    const int n = NumeroPuertoCom(puerto);
    return n ? n : 2;
}

QString AjustarTextoVisor(const QString& texto, int ancho)
{
    // QString::left returns the whole text for a negative length, so a bad width has to be refused
    // here. At width 20, "Total" gets 15 blanks, which overwrite what a longer text left on the
    // line.
    if (ancho < 0)
        throw ErrorVisor("Ancho de línea del visor no válido");
    return texto.size() > ancho ? texto.left(ancho) : texto.leftJustified(ancho, QLatin1Char(' '));
}

void IniciarVisor()
{
    for (const char* comando : {"VisorJuegoCaracteres", "VisorBorrado"}) {
        fijarPuerto(true);
        escribirBloque(marco(QLatin1String(comando)), true);
    }
}

void MostrarEnVisor(const QString& texto, int linea)
{
    const int lineas = entero(QStringLiteral("VisorNumLineas"));
    // The width is checked before anything is sent, so a negative one leaves the display
    // untouched.
    const QString ajustado = AjustarTextoVisor(texto, entero(QStringLiteral("VisorCaracteresLinea")));
    const bool segunda = linea != 1 && lineas >= 2;
    escribirBloque(marco(segunda ? QStringLiteral("VisorPosicionar2") : QStringLiteral("VisorPosicionar1")), false);
    escribirBloque(CodificarAnsi(ajustado), false);
    QCoreApplication::processEvents();
}

void ProbarVisor()
{
    IniciarVisor();
    // Only the port number is set again; the serial settings stay as IniciarVisor left them.
    fijarPuerto(false);
    const int lineas = entero(QStringLiteral("VisorNumLineas"));
    const int ancho = entero(QStringLiteral("VisorCaracteresLinea"));
    if (ancho < 0)
        throw ErrorVisor("Ancho de línea del visor no válido");
    // The texts are cut but not padded, and no positioning frame precedes them, so the second
    // starts wherever the cursor stands. Each has 20 characters: a 20-column line is filled
    // exactly, while 16 columns show "Texto Prueba Lin".
    escribirBloque(CodificarAnsi(QStringLiteral("Texto Prueba Linea 1").left(ancho)), true);
    if (lineas > 1)
        escribirBloque(CodificarAnsi(QStringLiteral("Texto Prueba Linea 2").left(ancho)), true);
}

const QList<ModeloVisor>& ModelosVisor()
{
    const QString com2 = QStringLiteral("COM 2"), inicio = QStringLiteral("4,1"), fin = QStringLiteral("23");
    const QString borrado = QStringLiteral("67,49,88"), juego = QStringLiteral("73,55");
    const QString linea1 = QStringLiteral("80,49"), linea2 = QStringLiteral("80,69");
    // Built on the first call and kept for the life of the program, so references to the list stay
    // valid.
    static const QList<ModeloVisor> modelos = {
        {QStringLiteral("Visor BPM 2 líneas"), com2, inicio, fin, borrado, juego, QStringLiteral("2"),
         QStringLiteral("20"), linea1, linea2},
        {QStringLiteral("Visor BPM 1 línea"), com2, inicio, fin, borrado, juego, QStringLiteral("1"),
         QStringLiteral("16"), linea1, QString()},
        {QStringLiteral("Personalizado"), com2, inicio, fin, borrado, juego, QStringLiteral("2"), QStringLiteral("20"),
         linea1, linea2},
    };
    return modelos;
}

bool AplicarModeloVisor(const QString& nombre)
{
    for (const ModeloVisor& m : ModelosVisor()) {
        if (m.nombre != nombre)
            continue;
        // All ten values are written, empty ones too, so no setting of the previous model
        // survives. An unknown name writes nothing.
        GuardarValoresConfiguracion({{Seccion, QStringLiteral("PuertoVisor"), m.puerto},
                                     {Seccion, QStringLiteral("VisorInicioDatos"), m.inicioDatos},
                                     {Seccion, QStringLiteral("VisorFinDatos"), m.finDatos},
                                     {Seccion, QStringLiteral("VisorBorrado"), m.borrado},
                                     {Seccion, QStringLiteral("VisorJuegoCaracteres"), m.juegoCaracteres},
                                     {Seccion, QStringLiteral("VisorNumLineas"), m.numLineas},
                                     {Seccion, QStringLiteral("VisorCaracteresLinea"), m.caracteresLinea},
                                     {Seccion, QStringLiteral("VisorPosicionar1"), m.posicionar1},
                                     {Seccion, QStringLiteral("VisorPosicionar2"), m.posicionar2},
                                     {Seccion, QStringLiteral("VisorModelo"), m.nombre}});
        return true;
    }
    return false;
}

} // namespace brv
