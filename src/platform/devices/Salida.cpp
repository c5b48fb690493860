/*
 * Writes to file-like devices, pauses between slow prints and translates port names into device
 * paths. A SalidaFichero goes through abrir, escribir and cerrar, and can be opened again after
 * closing because its QFile lives on until the destructor. The pause and path functions keep no
 * state between calls.
 */
#include "platform/devices/Salida.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>

namespace brv {

struct SalidaFichero::Impl {
    QFile fichero;
};

SalidaFichero::SalidaFichero(QString ruta) : ruta_(std::move(ruta)) {}

SalidaFichero::~SalidaFichero()
{
    delete d;
}

bool SalidaFichero::abrir()
{
    if (!d)
        d = new Impl;
    d->fichero.setFileName(ruta_);
    // Unbuffered, so the bytes go out during the write itself and a failure can still be reported
    // by escribir.
    if (!d->fichero.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        error_ = d->fichero.errorString();
        return false;
    }
    return true;
}

bool SalidaFichero::escribir(const QByteArray& bytes)
{
    if (!abierta()) {
        error_ = QStringLiteral("El dispositivo no está abierto.");
        return false;
    }
    if (d->fichero.write(bytes) != bytes.size()) {
        error_ = d->fichero.errorString();
        return false;
    }
    return true;
}

bool SalidaFichero::cerrar()
{
    if (!abierta())
        return true;
    const bool bien = d->fichero.flush();
    if (!bien)
        error_ = d->fichero.errorString();
    d->fichero.close();
    return bien;
}

bool SalidaFichero::abierta() const
{
    return d && d->fichero.isOpen();
}

void PausaDispositivo(int ms)
{
    if (ms <= 0)
        return;
    const QCoreApplication* aplicacion = QCoreApplication::instance();
    if (!aplicacion || QThread::currentThread() != aplicacion->thread()) {
        QThread::msleep(ulong(ms));
        return;
    }
    QEventLoop bucle;
    QTimer::singleShot(ms, &bucle, &QEventLoop::quit);
    // Timers and other events run inside this call, so code reached from them may re-enter the
    // caller before the pause has ended.
    bucle.exec(QEventLoop::ExcludeUserInputEvents);
}

QString RutaPuertoNumerado(const QString& puerto, const QString& prefijo, const QString& dispositivo)
{
    // The prefix goes into the pattern unescaped, so it must hold no special characters. Prefix
    // and final colon are optional: "lpt2:" captures 2 and gives /dev/lp1 outside Windows, while
    // "/dev/usb/lp0" does not match and comes back trimmed.
    const QRegularExpression numerado(QStringLiteral("^(?:%1)?(\\d+):?$").arg(prefijo),
                                      QRegularExpression::CaseInsensitiveOption);
    const auto m = numerado.match(puerto.trimmed());
    if (!m.hasMatch())
        return puerto.trimmed();
    const int n = m.captured(1).toInt();
#ifdef Q_OS_WIN
    Q_UNUSED(dispositivo);
    return prefijo + QString::number(n);
#else
    return dispositivo + QString::number(n > 0 ? n - 1 : 0);
#endif
}

QString RutaPuertoParalelo(const QString& puerto)
{
    return RutaPuertoNumerado(puerto, QStringLiteral("LPT"), QStringLiteral("/dev/lp"));
}

} // namespace brv
