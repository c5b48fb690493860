#pragma once
// A raw output channel to a printing device: a file or parallel-port device,
// a serial port, or a printer queue. Callers compose the bytes themselves,
// line ends, feeds and control codes included; the channel adds nothing.
//
// A channel is opened, written as often as needed and closed; for a printer
// queue one open-close pair is one print job.

#include <QByteArray>
#include <QString>

namespace brv {

class SalidaBruta {
public:
    virtual ~SalidaBruta() = default;
    // False when the device cannot be opened; error() says why.
    virtual bool abrir() = 0;
    // False when the bytes could not all be written.
    virtual bool escribir(const QByteArray& bytes) = 0;
    // Ends the output (for a printer queue, sends the job); false on failure.
    virtual bool cerrar() = 0;
    virtual bool abierta() const = 0;
    QString error() const { return error_; }

protected:
    QString error_;
};

// A file, or a device that is written as a file (the parallel port). The
// bytes are appended to what the file holds.
class SalidaFichero : public SalidaBruta {
public:
    explicit SalidaFichero(QString ruta);
    ~SalidaFichero() override;
    bool abrir() override;
    bool escribir(const QByteArray& bytes) override;
    bool cerrar() override;
    bool abierta() const override;

private:
    QString ruta_;
    struct Impl;
    Impl* d = nullptr;
};

// The device path of a parallel port: "LPT1" is the first parallel port of
// the system (/dev/lp0 on Linux), a bare number n means "LPTn", and a path is
// used as it is.
QString RutaPuertoParalelo(const QString& puerto);

// The pause a slow device needs between two rows of a print. It never
// freezes the windows: on the program's main thread the wait runs a local
// event loop, so windows keep repainting and timers keep firing (user input
// waits until the pause is over); any other thread sleeps.
void PausaDispositivo(int ms);

// The device of a numbered port: "<prefijo>n" or n is the n-th port, named
// "<prefijo>n" on Windows and <dispositivo>(n-1) elsewhere; anything else is
// a path used as it is.
QString RutaPuertoNumerado(const QString& puerto, const QString& prefijo, const QString& dispositivo);

} // namespace brv
