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

QByteArray codigos(const QString& clave)
{
    return ConvertirCodigosControl(leer(clave));
}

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
    const QString error = puerto.error();
    puerto.setPortOpen(false);
    throw ErrorVisor(error.toStdString());
}

// Opens comVisor, empties its input, writes the block and closes it again.
void escribirBloque(const QByteArray& bytes, bool procesarAbierto)
{
    PuertoSerie& puerto = frmAcerca::instancia().comVisor;
    if (!puerto.setPortOpen(true))
        fallo(puerto);
    puerto.VaciarEntrada();
    if (!puerto.Output(bytes))
        fallo(puerto);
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
    const QString ajustado = AjustarTextoVisor(texto, entero(QStringLiteral("VisorCaracteresLinea")));
    const bool segunda = linea != 1 && lineas >= 2;
    escribirBloque(marco(segunda ? QStringLiteral("VisorPosicionar2") : QStringLiteral("VisorPosicionar1")), false);
    escribirBloque(CodificarAnsi(ajustado), false);
    QCoreApplication::processEvents();
}

void ProbarVisor()
{
    IniciarVisor();
    fijarPuerto(false);
    const int lineas = entero(QStringLiteral("VisorNumLineas"));
    const int ancho = entero(QStringLiteral("VisorCaracteresLinea"));
    if (ancho < 0)
        throw ErrorVisor("Ancho de línea del visor no válido");
    escribirBloque(CodificarAnsi(QStringLiteral("Texto Prueba Linea 1").left(ancho)), true);
    if (lineas > 1)
        escribirBloque(CodificarAnsi(QStringLiteral("Texto Prueba Linea 2").left(ancho)), true);
}

const QList<ModeloVisor>& ModelosVisor()
{
    static const QList<ModeloVisor> modelos = {
        {QStringLiteral("Visor BPM 2 líneas"), QStringLiteral("2"), QStringLiteral("20"), QStringLiteral("80,69")},
        {QStringLiteral("Visor BPM 1 línea"), QStringLiteral("1"), QStringLiteral("16"), QString()},
        {QStringLiteral("Personalizado"), QStringLiteral("2"), QStringLiteral("20"), QStringLiteral("80,69")},
    };
    return modelos;
}

bool AplicarModeloVisor(const QString& nombre)
{
    for (const ModeloVisor& m : ModelosVisor()) {
        if (m.nombre != nombre)
            continue;
        auto guardar = [](const char* clave, const QString& valor) {
            GuardarConfiguracion(Seccion, QLatin1String(clave), valor);
        };
        guardar("PuertoVisor", QStringLiteral("COM 2"));
        guardar("VisorInicioDatos", QStringLiteral("4,1"));
        guardar("VisorFinDatos", QStringLiteral("23"));
        guardar("VisorBorrado", QStringLiteral("67,49,88"));
        guardar("VisorJuegoCaracteres", QStringLiteral("73,55"));
        guardar("VisorNumLineas", m.numLineas);
        guardar("VisorCaracteresLinea", m.caracteresLinea);
        guardar("VisorPosicionar1", QStringLiteral("80,49"));
        guardar("VisorPosicionar2", m.posicionar2);
        guardar("VisorModelo", m.nombre);
        return true;
    }
    return false;
}

} // namespace brv
