#pragma once
// A POP3 server for tests, on the loopback address: it greets, lets a client
// log in with USER and PASS, answers "+OK" to any other command, and keeps
// every command line it received. It can refuse the password.

#include <QByteArrayList>
#include <QString>
#include <QTcpServer>

namespace pruebas {

class Pop3Falso : public QObject {
    Q_OBJECT

public:
    Pop3Falso();
    quint16 puerto() const { return servidor_.serverPort(); }

    // The account it accepts; any other password gets "-ERR".
    QString usuarioValido = QStringLiteral("ana@salon.test");
    QString claveValida = QStringLiteral("clave-correo");

    QByteArrayList ordenes; // every command line, in the order received
    bool dentro = false;    // a client logged in

private:
    QTcpServer servidor_;
    void atender(QTcpSocket* s);
};

} // namespace pruebas
