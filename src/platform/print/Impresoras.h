#pragma once
// The printers of the computer, as the print system (CUPS) knows them, and
// raw print jobs sent to one of them.
//
// When no print server runs, the computer has no printers: every question
// answers so at once, without waiting.

#include "platform/devices/Salida.h"

#include <QStringList>

#include <functional>

namespace brv {

// The names of the installed printers, the default one first.
QStringList ImpresorasInstaladas();
// The default printer's name; "" when there is none.
QString ImpresoraPredeterminada();
// True when at least one printer is installed.
bool HayImpresorasInstaladas();
// Where the print system sends the printer's jobs (its device address,
// "usb://…", "ipp://…"); "" when it does not say, or for the printers a
// test answers.
QString DispositivoImpresora(const QString& nombre);

// How a printer is listed where the user picks one and how that choice is
// stored: its name, " en " and where its jobs go, or the name alone when the
// print system does not say.
QString EntradaImpresora(const QString& nombre);
// The installed printer that a stored entry names: the one whose entry, or
// whose name followed by " en ", begins the text (the longest name when
// several do), else the printer of that name; the text itself, trimmed, when
// no installed printer matches (its readers then report it as missing).
QString ImpresoraDeEntrada(const QString& entrada);
// The position among `entradas` of the one a stored entry stands for: the
// same text, else the entry of the same installed printer; -1 when none.
int PosicionEntradaImpresora(const QStringList& entradas, const QString& guardada);

// Tests answer the list of printers themselves; an empty function asks the
// print system again.
void FijarConsultaImpresoras(std::function<QStringList()> consulta);
// Tests answer where each printer's jobs go (DispositivoImpresora); an empty
// function restores the print system's answer.
void FijarDispositivosImpresoras(std::function<QString(const QString&)> consulta);

// A raw job on a printer queue: opened when abrir() is called, sent when
// cerrar() is. The bytes reach the printer untouched, so control codes work.
// An empty printer name means the default printer.
class SalidaCups : public SalidaBruta {
public:
    SalidaCups(QString impresora, QString documento);
    ~SalidaCups() override;
    bool abrir() override;
    bool escribir(const QByteArray& bytes) override;
    bool cerrar() override;
    bool abierta() const override;

private:
    QString impresora_;
    QString documento_;
    struct Impl;
    Impl* d = nullptr;
};

} // namespace brv
