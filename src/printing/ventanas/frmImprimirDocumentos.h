#pragma once
// The print dialog: prints the current record of a table, those that meet
// one or two conditions, those whose column holds a text, or all of them,
// with a print format on the printer chosen and in the copies typed; writes
// the current record as a PDF file and opens it ("Crear PDF"); or mails it
// as a PDF to its customer (to the supplier of a purchase order) through
// the e-mail window.
//
// The caller creates it, sets `tabla`, `CodigoFormato`, `CodigoRegistro`
// and the caption of `etiFormato2`, and shows it modally; it reads nothing
// back. The rules are in printing/ImpresionDocumentos.h.

#include "printing/ImpresionDocumentos.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPrinter;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace brv {

class TobrelButton;

class frmImprimirDocumentos : public QDialog {
    Q_OBJECT
public:
    explicit frmImprimirDocumentos(QWidget* padre = nullptr);
    ~frmImprimirDocumentos() override;

    // Inputs.
    QString tabla;
    qint32 CodigoFormato = 0;
    QString CodigoRegistro;

    // Seams: one print of one record (ImprimirDocumento by default), the
    // printer's properties dialog, and the e-mail window (frmCorreos).
    ImprimirRegistro imprimir;
    std::function<void(QPrinter&)> mostrarPropiedades;
    std::function<void()> abrirCorreo;

    // Controls.
    QLabel* etiFormato1;
    QLabel* etiFormato2;
    QRadioButton* optActual;
    QRadioButton* optSeleccion;
    QRadioButton* optBusqueda;
    QRadioButton* optTodos;
    QFrame* frameSeleccion;
    std::array<QCheckBox*, 2> chkSeleccion{};
    std::array<QComboBox*, 2> comCampoSeleccion{};
    std::array<QComboBox*, 2> comOperador1{};
    std::array<QLineEdit*, 2> texSeleccion{};
    QComboBox* comOperador2;
    QFrame* frameBusqueda;
    QComboBox* comCampoBusqueda;
    QLineEdit* texBusqueda;
    QRadioButton* optBusEmpieza;
    QRadioButton* optBusContiene;
    QRadioButton* optBusTermina;
    QCheckBox* chkBusMayusculas;
    QLabel* Label1;
    QComboBox* comImpresora;
    QPushButton* btnPropiedades;
    QLabel* etiCampo;
    QLineEdit* texCopias;
    QToolButton* updownCopiasMas;
    QToolButton* updownCopiasMenos;
    QListWidget* lvRegistros;
    TobrelButton* btnImprimir;
    TobrelButton* btnEmail;
    TobrelButton* btnWeb;
    TobrelButton* btnSalir;
    QLabel* etiResultado; // what the last action did

    // The request the window's controls make now.
    PeticionImpresionDocumentos Peticion() const;
    // The PDF file written by the last "Crear PDF" or "E-Mail" ("" when none).
    QString ficheroPdf() const { return ficheroPdf_; }

public slots:
    void on_optActual_clicked();
    void on_optSeleccion_clicked();
    void on_optBusqueda_clicked();
    void on_optTodos_clicked();
    void on_chkSeleccion_clicked(int indice);
    void on_btnPropiedades_clicked();
    void on_updownCopias_change(int paso);
    void on_btnImprimir_clicked();
    void on_btnWeb_clicked();
    void on_btnEmail_clicked();
    void on_btnSalir_clicked();

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Form_Load();
    // The PDF of the current record, written now; "" (the reason said) when none was.
    QString crearPdf();
    void ocupado(bool si);
    void resultado(const QString& texto);

    bool cargado_ = false;
    bool ocupado_ = false;
    QString ficheroPdf_;
    // What the properties dialog set for the printer shown; dropped when
    // another printer is chosen.
    std::shared_ptr<QPrinter> propiedades_;
};

// Makes the print dialog answer every print request of the program's windows.
void RegistrarDialogoImpresion();

} // namespace brv
