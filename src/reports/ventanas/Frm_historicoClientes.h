#pragma once
// The customer ticket history "Historico Clientes", a modal window opened by
// the point-of-sale customer picker: every ticket line the customer bought,
// newest first, as fixed-width rows with a summary row (reports/
// HistoricoClientes.h), and over the list, at a line's click, the detail of
// its ticket. The opener sets `cliente` and runs exec(); the window only
// reads the company database.

#include <QDialog>

#include <array>

class QFrame;
class QLabel;
class QListView;
class QTableWidget;

namespace brv {

class ModeloHistoricoClientes;
class TobrelButton;

class Frm_historicoClientes : public QDialog {
    Q_OBJECT
public:
    explicit Frm_historicoClientes(QWidget* padre = nullptr);
    ~Frm_historicoClientes() override;

    // The customer's code ("0" until the opener sets it).
    QString cliente = QStringLiteral("0");

    QListView* lstHistorico;
    QFrame* FrmTickets;
    QLabel* Label1;        // "F.Simplificada:"
    QLabel* lblFacturaSin;
    QLabel* Label2;        // "Fecha:"
    QLabel* lblFecha;
    QLabel* lblF1tex;
    QLabel* lblF1Can;
    QLabel* lblF2tex;
    QLabel* lblF2Can;
    QLabel* Label9;        // "Total:"
    QLabel* lblTotal;
    std::array<QLabel*, 2> lblcambio; // (1) the caption "Cambio:", (0) the amount
    QTableWidget* msArticulos;
    TobrelButton* cmdExit;
    TobrelButton* TobrelButton1;

    const ModeloHistoricoClientes& Historico() const { return *modelo_; }

    // Fills lstHistorico with the lines of `cliente` (their texts are read as
    // the list shows them); run when the window is first shown. A read that
    // fails is shown and leaves the list empty.
    void Form_Load();

public slots:
    void lstHistorico_Click(int fila);
    void cmdExit_Click();
    void TobrelButton1_Click();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void vaciarDetalle();

    ModeloHistoricoClientes* modelo_;
    bool cargado_ = false;
};

// Registers the window under its name, for the customer picker.
void RegistrarHistoricoClientes();

} // namespace brv
