/*
 * Drives one serial port through QSerialPort, from settings text to bytes on the line. The setters
 * only store the port name and settings; setPortOpen(true) turns them into a device path and line
 * parameters, and Output needs the port open by then. leerAjustes is the one reader of the
 * settings text, so the public check, the setter and the opening agree on what is acceptable.
 */
#include "platform/devices/PuertoSerie.h"

#include <QSerialPort>

namespace brv {
namespace {

constexpr int EsperaEscrituraMs = 5000;

struct Ajustes {
    qint32 velocidad = 9600;
    QSerialPort::Parity paridad = QSerialPort::NoParity;
    QSerialPort::DataBits datos = QSerialPort::Data8;
    QSerialPort::StopBits parada = QSerialPort::OneStop;
};

// The reading is all or nothing. "19200, E, 7, 2" gives 19200 baud, even parity, 7 data bits and
// two stop bits, since blanks and case are ignored, while "9600,n,8" gives nullopt because four
// parts are required.
std::optional<Ajustes> leerAjustes(const QString& texto)
{
    const QStringList partes = texto.split(QLatin1Char(','));
    if (partes.size() != 4)
        return std::nullopt;
    Ajustes a;
    bool ok = false;
    a.velocidad = partes[0].trimmed().toInt(&ok);
    if (!ok || a.velocidad <= 0)
        return std::nullopt;
    const QString p = partes[1].trimmed().toLower();
    if (p == QLatin1String("n")) a.paridad = QSerialPort::NoParity;
    else if (p == QLatin1String("e")) a.paridad = QSerialPort::EvenParity;
    else if (p == QLatin1String("o")) a.paridad = QSerialPort::OddParity;
    else if (p == QLatin1String("m")) a.paridad = QSerialPort::MarkParity;
    else if (p == QLatin1String("s")) a.paridad = QSerialPort::SpaceParity;
    else return std::nullopt;
    const int bits = partes[2].trimmed().toInt(&ok);
    if (!ok || bits < 5 || bits > 8)
        return std::nullopt;
    // The values of QSerialPort::DataBits are the bit counts themselves, so the 5 to 8 check above
    // keeps this cast within the enumeration.
    a.datos = static_cast<QSerialPort::DataBits>(bits);
    const QString s = partes[3].trimmed();
    if (s == QLatin1String("1")) a.parada = QSerialPort::OneStop;
    else if (s == QLatin1String("1.5")) a.parada = QSerialPort::OneAndHalfStop;
    else if (s == QLatin1String("2")) a.parada = QSerialPort::TwoStop;
    else return std::nullopt;
    return a;
}

} // namespace

bool AjustesPuertoSerieValidos(const QString& ajustes)
{
    return leerAjustes(ajustes).has_value();
}

QString RutaPuertoSerie(const QString& puerto)
{
    return RutaPuertoNumerado(puerto, QStringLiteral("COM"), QStringLiteral("/dev/ttyS"));
}

struct PuertoSerie::Impl {
    QSerialPort puerto;
};

PuertoSerie::PuertoSerie() : d(std::make_unique<Impl>()) {}
PuertoSerie::~PuertoSerie() = default;

void PuertoSerie::setCommPort(const QString& puerto)
{
    puerto_ = puerto;
}

bool PuertoSerie::setSettings(const QString& ajustes)
{
    // Refusing unreadable text before storing it keeps ajustes_ readable at all times, which
    // setPortOpen relies on when it uses the parsed value unchecked.
    if (!leerAjustes(ajustes)) {
        error_ = QStringLiteral("Ajustes de puerto no válidos: %1").arg(ajustes);
        return false;
    }
    ajustes_ = ajustes;
    return true;
}

bool PuertoSerie::setPortOpen(bool abrir)
{
    if (!abrir) {
        if (d->puerto.isOpen()) {
            d->puerto.flush();
            d->puerto.close();
        }
        return true;
    }
    // An open port is left as it is: a changed name or settings text takes effect only after
    // closing and opening again.
    if (d->puerto.isOpen())
        return true;
    const auto a = leerAjustes(ajustes_);
    d->puerto.setPortName(RutaPuertoSerie(puerto_));
    if (!d->puerto.open(QIODevice::ReadWrite)) {
        error_ = QStringLiteral("No se puede abrir el puerto %1: %2").arg(puerto_, d->puerto.errorString());
        return false;
    }
    // A pseudo-terminal or an adapter may refuse some line settings; the
    // bytes still go through, so a refusal is noted and not fatal.
    bool bien = d->puerto.setBaudRate(a->velocidad) && d->puerto.setParity(a->paridad)
                && d->puerto.setDataBits(a->datos) && d->puerto.setStopBits(a->parada)
                && d->puerto.setFlowControl(QSerialPort::NoFlowControl);
    if (!bien)
        error_ = d->puerto.errorString();
    return true;
}

bool PuertoSerie::PortOpen() const
{
    return d->puerto.isOpen();
}

void PuertoSerie::VaciarEntrada()
{
    if (d->puerto.isOpen()) {
        d->puerto.clear(QSerialPort::Input);
        d->puerto.readAll();
    }
}

bool PuertoSerie::Output(const QByteArray& bytes)
{
    if (!d->puerto.isOpen()) {
        error_ = QStringLiteral("El puerto %1 no está abierto.").arg(puerto_);
        return false;
    }
    if (d->puerto.write(bytes) != bytes.size()) {
        error_ = d->puerto.errorString();
        return false;
    }
    // A wait may end with only part of the data written, hence the loop. The 5000 ms limit applies
    // to each wait and not to the whole text, so a long one may take more.
    while (d->puerto.bytesToWrite() > 0) {
        if (!d->puerto.waitForBytesWritten(EsperaEscrituraMs)) {
            error_ = QStringLiteral("El puerto %1 no acepta más datos: %2").arg(puerto_, d->puerto.errorString());
            return false;
        }
    }
    return true;
}

} // namespace brv
