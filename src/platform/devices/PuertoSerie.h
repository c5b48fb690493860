#pragma once
// A serial port driven as the ticket printers and the pole display expect:
// the port and its line settings are set, the port is opened, the input is
// emptied, text and control codes are written, and the port is closed.
//
// Port names (the value that the settings hold):
// - a number n, or "COMn", is the n-th serial port of the computer: "COMn"
//   on Windows, /dev/ttyS(n-1) elsewhere (COM1 is /dev/ttyS0);
// - anything else is a device path used as it is: /dev/ttyUSB0 for a USB
//   adapter, /dev/pts/3 for a pseudo-terminal.
// Line settings are the usual "speed,parity,data bits,stop bits" text, for
// example "9600,n,8,1" (parity n, e, o, m or s; stop bits 1, 1.5 or 2).

#include "platform/devices/Salida.h"

#include <memory>
#include <optional>

namespace brv {

// The device name of a port as the settings give it.
QString RutaPuertoSerie(const QString& puerto);
// Whether a line settings text can be applied: the same reading the port
// makes when its settings are set.
bool AjustesPuertoSerieValidos(const QString& ajustes);

class PuertoSerie : public SalidaBruta {
public:
    PuertoSerie();
    ~PuertoSerie() override;
    PuertoSerie(const PuertoSerie&) = delete;
    PuertoSerie& operator=(const PuertoSerie&) = delete;

    void setCommPort(const QString& puerto);
    QString CommPort() const { return puerto_; }
    // False when the settings text cannot be read; the old settings stay.
    bool setSettings(const QString& ajustes);
    QString Settings() const { return ajustes_; }

    // Opening applies the port and settings; false with error() when it fails.
    bool setPortOpen(bool abrir);
    bool PortOpen() const;
    // Discards whatever is waiting in the input buffer.
    void VaciarEntrada();
    // Writes the bytes and waits until they have left; false on failure.
    bool Output(const QByteArray& bytes);

    bool abrir() override { return setPortOpen(true); }
    bool escribir(const QByteArray& bytes) override { return Output(bytes); }
    bool cerrar() override { return setPortOpen(false); }
    bool abierta() const override { return PortOpen(); }

private:
    QString puerto_;
    QString ajustes_ = QStringLiteral("9600,n,8,1");
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace brv
