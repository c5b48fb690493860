#pragma once
// "Importación de Datos Externos": master data of the open company from a
// spreadsheet. The user chooses the kind of data (the table), the workbook
// and its sheet, sees the sheet in a preview, assigns sheet columns to the
// table's fields, sets the overwrite choice, price-only and the summary,
// and runs the import (accounting/import/ImportarExternos.h). A modeless
// child of the main window; it remembers only the sheet of the last run.

#include "accounting/import/ImportarExternos.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class QTableWidget;

namespace brv {

namespace importacion {
class ModeloHojaOrigen;
}

class frmImportarExternos : public QWidget {
    Q_OBJECT

public:
    explicit frmImportarExternos(QWidget* padre = nullptr);
    ~frmImportarExternos() override;

    // Controls, by the names of the form.
    QComboBox* comFichero = nullptr;
    std::vector<QLineEdit*> bdCampo; // 0: the workbook's path
    QPushButton* btnExaminar = nullptr;
    QComboBox* cmdHojas = nullptr;
    QTableView* gridListados = nullptr;
    QTableWidget* gridFormato = nullptr;
    QComboBox* comColumna = nullptr;
    QComboBox* comSobreescribir = nullptr;
    QCheckBox* chkPrecios = nullptr;
    QCheckBox* chkResumen = nullptr;
    QProgressBar* pbTraspaso = nullptr;
    QPushButton* btnProcesar = nullptr;
    QPushButton* btnCerrar = nullptr;

    bool CargaCorrecta() const { return cargaCorrecta_; }
    QSize sizeHint() const override;
    // The sheet the preview shows.
    const importacion::HojaOrigen& hojaMostrada() const;

    void PrepararImportacion();
    void CargarHojaOrigen(const QString& ruta, const QString& hoja);
    void EditarAsignacionColumna();
    void MostrarSelectorColumna();
    void AceptarAsignacionColumna();

    void on_comFichero_activated();
    void on_btnExaminar_clicked();
    void on_cmdHojas_activated();
    void on_bdCampo_lostFocus();
    void on_btnProcesar_clicked();
    void on_btnCerrar_clicked();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void camposDeClase();
    bool teclaVentana(QKeyEvent* evento);
    // The workbook at that path, opened again only when it changed.
    const importacion::LibroOrigen& libro(const QString& ruta);

    importacion::ModeloHojaOrigen* modelo_ = nullptr;
    std::optional<importacion::LibroOrigen> libro_;
    QString rutaLibro_;
    qint64 marcaLibro_ = 0;
    bool cargaCorrecta_ = false;
};

} // namespace brv
