/*
 * Checks the connection probe and the help command without leaving the machine. Small servers on
 * the loopback address play the reachable, silent and closed sides, and their addresses reach the
 * code under test through the "Instalación" settings. The fixture swaps the system opener for one
 * that records each URL, so a test can see what would have been opened. Since opener and settings
 * are shared state, both are put back after each test.
 */
#include "apoyo/DialogosGuion.h"
#include "apoyo/Entorno.h"
#include "core/Rutas.h"
#include "core/modAyuda.h"
#include "platform/settings/Configuracion.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

using namespace brv;

namespace {

// A local web server: answers every request with `respuesta`, or never
// answers when it is empty.
class ServidorLocal {
public:
    explicit ServidorLocal(QByteArray respuesta) : respuesta_(std::move(respuesta))
    {
        EXPECT_TRUE(servidor_.listen(QHostAddress::LocalHost));
        // The slots run from this thread's event loop, so the server answers only while the code
        // under test lets events through as it waits.
        QObject::connect(&servidor_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = servidor_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    s->readAll();
                    if (!respuesta_.isEmpty()) {
                        s->write(respuesta_);
                        s->disconnectFromHost();
                    }
                });
            }
        });
    }
    QString direccion() const { return QStringLiteral("http://127.0.0.1:%1/").arg(servidor_.serverPort()); }

private:
    QByteArray respuesta_;
    QTcpServer servidor_;
};

// A port on which nothing listens.
QString puertoCerrado()
{
    // The server is destroyed on return, which closes the port. The address is built before that,
    // while the port number is still known.
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    return QStringLiteral("http://127.0.0.1:%1/").arg(s.serverPort());
}

} // namespace

class Ayuda : public pruebas::ConDialogos {
protected:
    void SetUp() override
    {
        ConDialogos::SetUp();
        // The recorder returns true, as an opener that succeeded. It captures the fixture, so
        // TearDown must put the previous opener back before the fixture is gone.
        anterior_ = FijarAbridorEnSistema([this](const QUrl& u) {
            abiertas.push_back(u);
            return true;
        });
        BorrarConfiguracion("Instalación");
        QFile::remove(RutaEnDatos("Manual.pdf"));
    }
    void TearDown() override
    {
        FijarAbridorEnSistema(anterior_);
        BorrarConfiguracion("Instalación");
        ConDialogos::TearDown();
    }
    std::vector<QUrl> abiertas;

private:
    AbridorEnSistema anterior_;
};

TEST_F(Ayuda, InternetCheckIsARealProbe)
{
    ServidorLocal responde("HTTP/1.1 204 No Content\r\nContent-Length: 0\r\n\r\n");
    ServidorLocal noEncontrado("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
    ServidorLocal mudo{QByteArray()};
    // The 404 row sets the rule apart from a test of success: the status does not matter, only
    // that an answer came. A silent server and a refused connection both count as offline.
    const struct {
        QString direccion;
        bool conectado;
    } casos[] = {
        {responde.direccion(), true},
        {noEncontrado.direccion(), true}, // any answer means the address was reached
        {mudo.direccion(), false},        // no answer within the time-out
        {puertoCerrado(), false},
    };
    for (const auto& c : casos) {
        GuardarConfiguracion("Instalación", "ComprobacionInternet", c.direccion);
        EXPECT_EQ(HayConexionInternet(400), c.conectado) << c.direccion.toStdString();
    }
}

TEST_F(Ayuda, OnlineOpensTheSupportPage)
{
    ServidorLocal responde("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
    GuardarConfiguracion("Instalación", "PaginaSoporte", responde.direccion() + "soporte");
    MostrarAyuda("frmTelefonos");
    ASSERT_EQ(abiertas.size(), 1u);
    EXPECT_EQ(abiertas[0].toString(), responde.direccion() + "soporte");
}

TEST_F(Ayuda, OfflineOpensTheManualOrSaysItIsMissing)
{
    GuardarConfiguracion("Instalación", "PaginaSoporte", puertoCerrado());
    // The answer is scripted before the call because the missing-manual message is shown inside
    // MostrarAyuda.
    dialogos().responder(Respuesta::Aceptar);
    MostrarAyuda("frmAnotaciones");
    EXPECT_TRUE(abiertas.empty());
    EXPECT_EQ(dialogos().textos(), QStringList{"No se encuentra el fichero de ayuda."});

    // An empty file is enough, as the manual is handed to the opener by its path. This time no
    // dialog answer is prepared.
    QFile manual(RutaEnDatos("Manual.pdf"));
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    manual.close();
    MostrarAyuda("frmAnotaciones");
    ASSERT_EQ(abiertas.size(), 1u);
    EXPECT_EQ(abiertas[0], QUrl::fromLocalFile(RutaEnDatos("Manual.pdf")));
}
