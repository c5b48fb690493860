#pragma once
// The TicketBAI submission history of one ticket, sales invoice or
// rectifying sales invoice ("Historico Envio Ticket Bai"), modal, opened
// through the window registry under "frmTbaiHistorico" by the ticket
// screen's delete command and by the sales invoice windows: the opener's
// code is the document's internal number, its document kind "Tickets de
// Venta" (the default), "Facturas de Venta" or "Facturas Rectificativas de
// Venta".
//
// Page "Respuesta": every answer the tax office gave for the document,
// newest first, each read out (state, reception date, identifier,
// description, validation results) and shown as received; beside the list,
// the sending state of the document's record. Page "Fichero XML": the
// record and the signed record as kept, and the repair commands: "Generar
// XML" (issue the record of a document that has none), "Firmar XML" (write
// the signed record and show it), "Enviar de Nuevo", "Regenerar y Enviar
// TBAI" (build and sign again the last record, never accepted, and send
// it), "Generar Desde" (the records of a range of tickets) and "Enviar
// Lore" (the LROE batch window of the tickets).
//
// A command that fails says why with the standard error box. A record that
// a later one chains to, or that the office accepted, is not built again.

#include "platform/firma/LibreriaFirma.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace brv {

class frmTbaiHistorico : public QDialog {
public:
    explicit frmTbaiHistorico(QWidget* padre = nullptr);

    // Inputs, set before Form_Load: a ticket, or an invoice of the kind
    // `claseFactura`.
    bool esTicket = true;
    QString claseFactura = QStringLiteral("Facturas de Venta");
    qint32 NumeroTickets = 0;

    void Form_Load();
    // Fills the list with the document's answers and shows the newest;
    // false when there is none.
    bool CargaGridRespuestas();
    // The list entry's text of an answer ("fecha - descripción"); notes
    // whether an answer accepted the record.
    QString devolverFecha(const QString& respuesta);
    // Fills "Respuesta Procesada" from the answer shown.
    void ProcesarRespuesta();
    void MostrarXmlGenerado();
    void MostrarXmlFirmado();

    // The record file and the document kind of the window.
    QString RutaXml;
    QString clase() const;
    bool RespuestaAceptada = false;

    QTabWidget* tabXml = nullptr;
    QComboBox* cmbEnvio = nullptr;
    QLabel* LblTickets = nullptr;
    QLabel* lblEstadoRegistro = nullptr;
    QTabWidget* SSTab1 = nullptr;
    QLineEdit* txtIdentificador = nullptr;
    QLineEdit* TxtFecha = nullptr;
    QLineEdit* TxtEstado = nullptr;
    QLineEdit* txtDescripcion = nullptr;
    QTableWidget* gridResultados = nullptr;
    QPushButton* cmdRegenerar = nullptr;
    QPlainTextEdit* txtRespuesta = nullptr;
    QTabWidget* TabFicheros = nullptr;
    QPlainTextEdit* txtGenerado = nullptr;
    QPlainTextEdit* txtEnvio = nullptr;
    QPushButton* CmdGenerar = nullptr;
    QPushButton* CmdFirmar = nullptr;
    QPushButton* cmdEnviar = nullptr;
    QPushButton* CmdGenerarMultiples = nullptr;
    QPushButton* cmdEnviarLore = nullptr;

    // The sending library (its server authorities and limits).
    firma::LibreriaFirma libreria;

    void on_cmbEnvio_activated();
    void on_CmdGenerar_clicked();
    void on_CmdFirmar_clicked();
    void on_cmdEnviar_clicked();
    void on_cmdRegenerar_clicked();
    void on_CmdGenerarMultiples_clicked();
    void on_cmdEnviarLore_clicked();

private:
    void crearControles();
    void conectar();
    // Sends the record now; false (after saying why) when it was not sent.
    bool enviar();
    void mostrarEstadoRegistro();
};

// Registers the window under "frmTbaiHistorico" (shown modally).
void RegistrarVentanaTbaiHistorico();

} // namespace brv
