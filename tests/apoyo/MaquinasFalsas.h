#pragma once
// Stand-ins for the two cash machines, shared by the cash desk's tests and
// the point of sale's: a Cashlogy connector on 127.0.0.1 that keeps what it
// is sent and answers what the test says, and a simulator of the CashGuard
// control that records every call. Also the wait on the event loop that
// both need while a reply travels.
//
// Header only: a test that uses the connector links Qt6::Network, one that
// uses the simulator links the cash desk's logic.

#include "apoyo/DialogosGuion.h"
#include "cash/devices/Cashlogy.h"
#include "cash/devices/ModCashGuard.h"
#include "platform/settings/Configuracion.h"

#include <QEventLoop>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>

namespace pruebas {

// Runs the event loop until the condition holds or the time runs out.
inline bool esperarHasta(const std::function<bool()>& condicion, int ms = 3000)
{
    QEventLoop bucle;
    QTimer tope;
    tope.setSingleShot(true);
    QTimer sondeo;
    QObject::connect(&tope, &QTimer::timeout, &bucle, &QEventLoop::quit);
    QObject::connect(&sondeo, &QTimer::timeout, &bucle, [&] {
        if (condicion())
            bucle.quit();
    });
    tope.start(ms);
    sondeo.start(5);
    if (!condicion())
        bucle.exec();
    return condicion();
}

inline void pausa(int ms)
{
    esperarHasta([] { return false; }, ms);
}

// The connector's side: keeps what it was sent, answers as the test says.
class ConectorFalso {
public:
    ConectorFalso()
    {
        servidor_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&servidor_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = servidor_.nextPendingConnection()) {
                ++conexiones;
                cliente_ = s;
                QObject::connect(s, &QTcpSocket::readyRead, [this, s] { recibido += s->readAll(); });
            }
        });
    }
    quint16 puerto() const { return servidor_.serverPort(); }
    void enviar(const QByteArray& b)
    {
        if (cliente_) {
            cliente_->write(b);
            cliente_->flush();
        }
    }
    void cortar()
    {
        if (cliente_)
            cliente_->disconnectFromHost();
        cliente_ = nullptr;
    }
    void apagar()
    {
        cortar();
        servidor_.close();
    }
    bool recibio(const QByteArray& b) const { return recibido.endsWith(b); }

    QByteArray recibido;
    int conexiones = 0;

private:
    QTcpServer servidor_;
    QTcpSocket* cliente_ = nullptr;
};

// A fresh Cashlogy host pointed at the connector, with short waits (a
// charge waits cobroMs for its reply), and no message left for the ticket
// screen; soltarEnlaceCashlogy puts everything back.
inline void prepararEnlaceCashlogy(const ConectorFalso& peer, int cobroMs)
{
    brv::fmCashLogy::Descargar();
    brv::MensajeDevolucionCashlogy.clear();
    brv::TiemposCashlogy t;
    t.cobroMs = cobroMs;
    t.gestionMs = 400;
    t.inicioMs = 1000;
    t.silencioMs = 60;
    t.reconexionMs = 40;
    t.reconexionMaxMs = 100;
    t.intentosReconexion = 3;
    brv::FijarTiemposCashlogy(t);
    brv::GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("IpcashLogy"), QStringLiteral("127.0.0.1"));
    brv::GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("PuertocashLogy"),
                              QString::number(peer.puerto()));
}

inline void soltarEnlaceCashlogy()
{
    brv::fmCashLogy::Descargar();
    brv::FijarTiemposCashlogy(brv::TiemposCashlogy{});
    brv::MensajeDevolucionCashlogy.clear();
}

// Opens the Cashlogy link on the connector (its address and port already
// in the settings) and answers the start command, so the machine is ready;
// the greeting box is answered and what the connector got is forgotten.
inline void conectarCashlogyPreparado(ConectorFalso& peer)
{
    DialogosGuion::actual().responder(brv::Respuesta::Aceptar);
    brv::fmCashLogy::instancia().bntConnect_Click();
    ASSERT_TRUE(esperarHasta([&] { return peer.recibio("#I#"); }));
    peer.enviar("#0#3.10#");
    ASSERT_TRUE(esperarHasta([] { return brv::CashlogyPreparado; }));
    DialogosGuion::actual().reiniciar();
    peer.recibido.clear();
}

// Records every call; answers the start and log-in with the codes set.
class SimuladorCashGuard : public brv::ControlCashGuard {
public:
    int initCG(const QString& conexion, const QString& extra, QString& resultado) override
    {
        llamadas << QStringLiteral("initCG(%1,%2,%3)").arg(conexion, extra, resultado);
        return codigoInicio;
    }
    int loginCG(const QString& caja, const QString& cajero, QString& resultado) override
    {
        llamadas << QStringLiteral("loginCG(%1,%2,%3)").arg(caja, cajero, resultado);
        return codigoAcceso;
    }
    void amountDueCG(qint32 centimos, const QString& numero, qint32 valor, const QString& mensaje) override
    {
        llamadas << QStringLiteral("amountDueCG(%1,%2,%3,%4) con importe %5")
                        .arg(centimos)
                        .arg(numero)
                        .arg(valor)
                        .arg(mensaje)
                        .arg(brv::ImporteCashGuard);
    }
    void logoutCG(QString& resultado) override { llamadas << QStringLiteral("logoutCG(%1)").arg(resultado); }
    void resetCG(QString& resultado) override { llamadas << QStringLiteral("resetCG(%1)").arg(resultado); }

    QStringList llamadas;
    int codigoInicio = 0;
    int codigoAcceso = 0;
};

} // namespace pruebas
