#pragma once
// The print-format designer: one print format at a time, its row of
// "Formatos Impresion Documentos" in the fields above and its elements in
// three section grids (header, detail, footer), each line edited cell by
// cell with a text box or a drop-down list. On the record-window base: its
// toolbar, list tab, save question, moves, search and rights "C132" to
// "C134" (add and duplicate, modify, delete).
//
// A save writes the format row and its three sections in one transaction,
// after checking that the stored format still holds what was shown (another
// designer may have saved it meanwhile). The preview writes the last-saved
// format's PDF of the kind's last document and opens it; the test print
// prints that document through the print engine. Ticket formats are
// refused by both.
//
// The rules without widgets are in printing/FormatosImpresion.h.

#include "printing/FormatosImpresion.h"
#include "ui/VentanaFichero.h"

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

namespace brv {

class RejillaEditable;
class SuperficieImpresion;
struct ListaRejilla;

class frmFormatosImpresion : public VentanaFichero {
    Q_OBJECT

public:
    explicit frmFormatosImpresion(QWidget* padre = nullptr);
    ~frmFormatosImpresion() override;

    // Controls beside the fields `bdCampo` (0 code, 1 description, 2 to 5
    // page and section sizes, 6 picture file, 7 and 8 its position, 9 the
    // ticket description length, 16 to 18 the QR cut, size and margin).
    QComboBox* comFichero = nullptr;
    QLabel* etiFichero = nullptr;
    QCheckBox* chkTicket = nullptr;
    QCheckBox* chkTamano = nullptr; // "Tamaño Página según Impresora"
    QCheckBox* chkDetalle = nullptr;
    QCheckBox* ChkUrlQr = nullptr;
    QGroupBox* Frame1 = nullptr;   // " Configuración Qr "
    std::vector<QWidget*> updownCampo;      // updownCampo(9): steps the length from 1 to 40
    std::vector<QPushButton*> btnAbrir;     // btnAbrir(6): looks for the picture
    std::vector<QPushButton*> btnEditar;    // btnEditar(6): opens it
    std::vector<QLabel*> etiUnidad;         // the "cm." behind fields 2 to 5, 7 and 8

    // The section grids and their line buttons.
    RejillaEditable* gridCabecera = nullptr;
    RejillaEditable* gridDetalle = nullptr;
    RejillaEditable* gridPie = nullptr;
    QPushButton* btnCabNuevo = nullptr;
    QPushButton* btnCabEliminar = nullptr;
    QPushButton* btnDetNuevo = nullptr;
    QPushButton* btnDetEliminar = nullptr;
    QPushButton* btnPieNuevo = nullptr;
    QPushButton* btnPieEliminar = nullptr;

    // The lists the grids' cells are chosen from, shared by the three grids.
    std::shared_ptr<ListaRejilla> comCampo, comFuente, comAlineacion, comSiNo, comColor;

    // The test print goes to this surface instead of the program's printer.
    SuperficieImpresion* superficiePrueba = nullptr;

    // The grid of a section (0 header, 1 detail, 2 footer).
    RejillaEditable* rejillaSeccion(int seccion) const { return rejillas_.at(size_t(seccion)); }

    // Rebuilds the field picker for the kind shown and the section page shown,
    // and sets the controls that follow the kind.
    void comFichero_Click();
    // The ticket-mode switch: relabels the grids' position columns and
    // disables the page and section sizes.
    void chkTicket_Click();
    // Lines of the grids: a blank line below the current one (nothing on a
    // blank current line), and the current line taken out (the only line is
    // emptied instead).
    void nueva_linea_cabecera() { nuevaLinea(gridCabecera); }
    void nueva_linea_detalle() { nuevaLinea(gridDetalle); }
    void nueva_linea_pie() { nuevaLinea(gridPie); }
    void elimina_linea_cabecera() { eliminaLinea(gridCabecera); }
    void elimina_linea_detalle() { eliminaLinea(gridDetalle); }
    void elimina_linea_pie() { eliminaLinea(gridPie); }
    // The section buttons: the line routine, then the format counts as changed.
    void btnCabNuevo_Click();
    void btnCabEliminar_Click();
    void btnDetNuevo_Click();
    void btnDetEliminar_Click();
    void btnPieNuevo_Click();
    void btnPieEliminar_Click();
    // The picture file: chosen in a file dialog, or opened with its program.
    void btnAbrir_Click(int indice);
    void btnEditar_Click(int indice);
    // The stored format on the kind's last document: as a PDF file opened
    // with its program, or printed.
    void vista_previa();
    void prueba_impresion();

    // The lines of the grids as they stand, section by section.
    LineasSecciones lineasEnPantalla() const;

protected:
    void crearControles() override;
    void leerExtra(const dao::Recordset& rs) override;
    void limpiarExtra() override;
    void habilitarExtra(bool activo) override;
    bool comprobarAntesDeGuardar() override;
    void escribirExtra(dao::Recordset& rs) override;
    void despuesDeEscribir(dao::Database& bd, const QVariant& clave) override;
    void antesDeEliminar(dao::Database& bd, const QVariant& clave) override;
    bool teclaExtra(QKeyEvent* evento) override;
    bool teclaDelControl(QKeyEvent* evento) override;
    void confirmarEdiciones() override;
    void botonExtra(const QString& clave) override;

private:
    std::array<RejillaEditable*, 3> rejillas_{};
    bool camposHabilitados_ = false; // the fields are enabled (a format is shown or being added)
    QString ficheroGuardado_;        // the stored kind of the format shown
    std::optional<QString> contenidoLeido_; // what the stored format held when it was shown
    bool lecturaFallida_ = false;    // the format shown could not be read whole

    void crearRejillas();
    void colocarCampos();
    void crearBarra();
    RejillaEditable* crearRejilla(int seccion);
    void nuevaLinea(RejillaEditable* rejilla);
    void eliminaLinea(RejillaEditable* rejilla);
    void aplicarEstadoControles();
    void vaciarRejillas();
    void probarFormato(PruebaFormato prueba);
    RejillaEditable* rejillaDe(const QWidget* control) const;
};

} // namespace brv
