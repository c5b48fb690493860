#pragma once
// The window of the open company's own record, "Datos de Empresa": its
// identity (names, address, tax and register numbers, contact data, the
// holder of a sole trader, the year the file covers) and its picture, on
// the record-window base with neither list nor moves (the table holds one
// row). Opened with a proposed code in `AltaRapida` it creates a company:
// at every activation the code field takes that code, the year field the
// current year and the name field empties, the rest of what it shows being
// the new company's starting point; its save makes the new company's file
// from the open company (or from the template when none is open) and
// starts the program again.
//
// The record's routines map onto the base as: MostrarRegistro → lee_registro
// with leerExtra; GuardarCampos → the fields with escribirExtra;
// CancelarCambios → cancela_registro; ActualizarRegistro → actualiza_tabla;
// PreguntarGuardarCambios → comprueba_cambios; GuardarDatosEmpresa →
// guarda_registro (overridden); the creation mode CreandoEmpresa → the
// base's add state, entered by activarModo; RegistroModificado → Modificado().
// Its first page is "&General"; the statistics ("&Estadísticas") and the
// monthly accumulations ("&Acumulados") follow as the history tabs of the
// company (company/HistorialEmpresa.h, where the routines of those two
// pages are mapped onto the tabs).

#include "ui/VentanaFichero.h"

#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace brv {

class PestanasHistorial;

class frmEmpresas : public VentanaFichero {
    Q_OBJECT

public:
    explicit frmEmpresas(QWidget* padre = nullptr);
    ~frmEmpresas() override;

    // The save: in creation mode the new company, otherwise the record.
    bool guarda_registro() override;
    bool GuardarDatosEmpresa() { return guarda_registro(); }
    bool CreandoEmpresa() const { return EnAlta(); }
    bool RegistroModificado() const { return Modificado(); }
    // The file the window shows and a creation copies: the open company's,
    // or the template when none is open.
    QString FicheroOrigen() const;

    // Controls of the first page beyond the fields.
    QPlainTextEdit* Observaciones = nullptr; // bdCampo(16)
    QLabel* ImagenEmpresa = nullptr;
    QPushButton* btnAbrir = nullptr;  // btnAbrir(24)
    QPushButton* btnEditar = nullptr; // btnEditar(24)
    QPushButton* btnBorrar = nullptr; // btnBorrar(18)
    QPushButton* cmdVideoDemostrativo = nullptr;
    int UltimoCampo = 99; // the field that last had the focus; 99: none yet
    PestanasHistorial* historial = nullptr; // the statistics (page 1) and accumulations (page 2)

    void btnAbrir_Click();
    void btnEditar_Click();
    void btnBorrar_Click();
    void btnTeclado_Click();
    void cmdVideoDemostrativo_Click();

protected:
    void crearControles() override;
    void leerExtra(const dao::Recordset& rs) override;
    void limpiarExtra() override;
    void habilitarExtra(bool activo) override;
    void escribirExtra(dao::Recordset& rs) override;
    void despuesDeGuardar() override;
    void despuesDeLeer() override;
    bool activarModo() override;
    bool teclaExtra(QKeyEvent* evento) override;
    bool teclaDelControl(QKeyEvent* evento) override;
    dao::Database abrirBase() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool crearNuevaEmpresa(bool conservarPendientes);
    // Leaving the postal code (the province) or the picture path (the picture).
    void salirDeCampo(QObject* objeto);
    // A double click on the mail or web field (the link) or on the picture.
    void dobleClic(QObject* objeto);
    // Shows the picture of the path field; false (after the error box) when
    // the file is no picture.
    bool CargarImagen();
    void colocarCampos();
};

// The window's description: table, fields, words and rights.
DescripcionFichero DescripcionEmpresas();

} // namespace brv
