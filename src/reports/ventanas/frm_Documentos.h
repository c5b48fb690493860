#pragma once
// "Documentos Personalizados": the Word documents of one customer, supplier
// or employee. The first tab lists the table's templates, adds one and
// generates the record's PDF from the chosen one; the second lists the PDF
// files already made for the record, opens them and mails them. The rules
// and the generation are in reports/DocumentosRegistro.h; the window keeps
// no table and writes nothing to the database.
//
// One shared instance, shown modally by the record windows (through the
// window registry under "frm_Documentos", with the table and the record's
// code) and unloaded when it closes. The file dialog of "Agregar Plantilla"
// (cdlArchivo) is the dialog module's open-file dialog.

#include "reports/DocumentosRegistro.h"

#include <QDialog>

#include <functional>

class QFrame;
class QLabel;
class QListWidget;
class QProgressBar;
class QTabWidget;

namespace brv {

class TobrelButton;

class frm_Documentos : public QDialog {
    Q_OBJECT
public:
    explicit frm_Documentos(QWidget* padre = nullptr);
    ~frm_Documentos() override;

    // Inputs, set before the window is shown.
    QString codigo;
    QString tabla;

    QTabWidget* SSTab1;
    QLabel* lbl_texto;
    QListWidget* FileRegistro;
    TobrelButton* btnAgregarPlantilla;
    TobrelButton* cmdProcesar;
    TobrelButton* cmdExit;
    QLabel* lbl_texto2;
    QListWidget* FileCreados;
    TobrelButton* btnVerPDF;
    TobrelButton* BtnEnviarMail;
    QFrame* FrmEstado;
    QProgressBar* progreso;
    QLabel* lblMensaje;
    TobrelButton* btnEmail;
    TobrelButton* btnPDF;
    TobrelButton* cmdAceptar;

    // The window's state: its folders, UltimoPdf and the document being filled.
    DocumentosRegistro& Estado() { return estado_; }
    const QString& UltimoPdf() const { return estado_.UltimoPdf; }

    void abrir_word(const QString& ruta, const QString& nombre = QString()) { estado_.abrir_word(ruta, nombre); }
    bool Buscar_Reemplazar_En_Word(const QString& buscar, const QString& poner)
    {
        return estado_.Buscar_Reemplazar_En_Word(buscar, poner);
    }
    void guardar_word() { estado_.guardar_word(); }
    void cargarRegistros();

    // Tests show no e-mail window: when set, it is called in its place, with
    // CorreoDestinatario and CorreoAdjunto already set.
    std::function<void()> abrirCorreo;

    // The shared instance while it is shown; nullptr otherwise.
    static frm_Documentos* Instancia();

public slots:
    void on_btnAgregarPlantilla_clicked();
    void on_cmdProcesar_clicked();
    void on_cmdExit_clicked();
    void on_btnVerPDF_clicked();
    void on_FileCreados_doubleClicked();
    void on_BtnEnviarMail_clicked();
    void on_btnEmail_clicked();
    void on_btnPDF_clicked();
    void on_cmdAceptar_clicked();

protected:
    void showEvent(QShowEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void Form_Load();
    void cargarCreados();
    // The chosen PDF; with none chosen, says so ("...que quiere " + para) and gives "".
    QString pdfElegido(const QString& para);
    void enviarCorreo(const QString& adjunto);
    void colocarEstado();

    DocumentosRegistro estado_;
    bool cargado_ = false;
};

// Registers the window under "frm_Documentos": one instance at a time,
// shown modally with the table and code the record window hands over.
void RegistrarDocumentosRegistro();

} // namespace brv
