#pragma once
// The LROE batch window ("Envío Lore"), modal, opened through the window
// registry under "frmtbaiLore": by the sales invoice window for the invoice
// batches (document kind "Facturas de Venta"), and by the submission
// history window for the ticket batches (the default).
//
// It lists the batches of its kind, newest first, and shows for the chosen
// one what was sent (the request's heading and, one row each, the tickets
// or invoices it carried, read out of their records) and what the office
// answered (the head and the body of its answer). "Envio Tickets
// Pendientes" makes and sends a batch of the tickets waiting, whatever the
// kind listed, and lists the batches again. Nothing is written to the
// database by the window itself.

#include "platform/firma/LibreriaFirma.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace brv {

class frmtbaiLore : public QDialog {
public:
    explicit frmtbaiLore(QWidget* padre = nullptr);

    // Input, set before Form_Load.
    bool esTicket = true;

    void Form_Load();
    // Lists the batches of the folder again.
    void RecargarCmd();
    // Fills "Respuesta Procesada" from the answer shown and the batch's request.
    void ProcesarRespuestaLore();

    QString CarpetaLotes;

    QComboBox* CmbRespuestas = nullptr;
    QPushButton* cmdEnviarLore = nullptr;
    QTabWidget* SSTab1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLineEdit* txtModelo = nullptr;
    QLineEdit* txtCapitulo = nullptr;
    QLineEdit* txtSubcapitulo = nullptr;
    QLineEdit* txtVersion = nullptr;
    QLineEdit* txtOperacion = nullptr;
    QLineEdit* txtEjercicio = nullptr;
    QLineEdit* TxtNif = nullptr;
    QLineEdit* txtRazonSocial = nullptr;
    QGroupBox* FrmRespuesta = nullptr;
    QLineEdit* TxtEstado = nullptr;
    QLineEdit* txtDescripcion = nullptr;
    QLineEdit* TxtFecha = nullptr;
    QLineEdit* txtIdentificador = nullptr;
    QTableWidget* gridResultados = nullptr;
    QTabWidget* tabRespuesta = nullptr;
    QPlainTextEdit* txtRespuesta = nullptr;
    QPlainTextEdit* txtRespuestaCuerpo = nullptr;

    // The sending library of the batches (its server authorities and limits).
    firma::LibreriaFirma libreria;

    void on_CmbRespuestas_activated();
    void on_cmdEnviarLore_clicked();

private:
    void crearControles();
    // Sets the grid's columns and empties it.
    void prepararRejilla(const QStringList& columnas, const QList<int>& anchos);
};

// Registers the window under "frmtbaiLore" (shown modally).
void RegistrarVentanaTbaiLore();

} // namespace brv
