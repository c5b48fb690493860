#pragma once
// The host of the devices and drawing helpers that many routines share:
// the serial ports of the ticket printer, the pole display and the further
// ticket port, the measuring label for printed text, and the picture
// surfaces for printed pictures. It is never shown; it is created at the
// first use of any of its parts and lives until Descargar(), which closes
// every port (the cash closing does so once); the next use creates it again
// with every port closed.

#include "platform/devices/PuertoSerie.h"

#include <QImage>
#include <QString>

namespace brv {

// A label that takes a font and a caption and answers the caption's printed
// width in centimetres on the program's printer.
struct EtiquetaMedida {
    QString FontName = QStringLiteral("Arial");
    double FontSize = 10;
    bool FontBold = false;
    bool FontUnderline = false;
    QString Caption;
    double Width() const;
    // The widest character of the font on that printer, in centimetres.
    double AnchoMaximoCaracter() const;
};

class frmAcerca {
public:
    // The one instance, created at first use.
    static frmAcerca& instancia();
    static bool cargada();
    // Closes every port and unloads the host.
    static void Descargar();

    PuertoSerie comImpresora; // ticket printer on a serial port
    PuertoSerie comVisor;     // customer pole display
    PuertoSerie comTicket;    // further ticket-printer port of the cash desk
    EtiquetaMedida eti;       // measuring label
    QImage picCaptura;        // a logo or QR picture on its way to the printer
    QImage picVentana;        // the snapshot of a window on its way to the printer
    QImage alquiler;          // the program's window icon picture

private:
    frmAcerca() = default;
};

} // namespace brv
