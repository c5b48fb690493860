#pragma once
// The shift opening ("Entrada de Turno"), shown modally before the ticket
// screen and the cash closing: one coloured tile per shift (green open,
// red not), in pages of twelve; touching a tile takes that shift, opening
// it first when it is not open. `Entrada` tells the caller whether a shift
// was taken; the shift, its till and its employee are left in the settings
// (Tickets\UltimoTurno, UltimaCaja, UltimoEmpleado).

#include "pos/modInicioTicket.h"
#include "pos/modTurnos.h"

#include <QDialog>

#include <vector>

class QColor;
class QFrame;
class QLabel;
class QPushButton;

namespace brv {

class TobrelButton;

class frmInicioTicket : public QDialog {
    Q_OBJECT
public:
    explicit frmInicioTicket(QWidget* padre = nullptr);

    // True once a tile took a shift (also when its opening was declined).
    bool Entrada = false;
    // 1: the shift this computer last took is taken without showing the
    // tiles when it is still open (the cash closing needs no new choice).
    int modelo = 0;

    int exec() override;

    // The employee picker, the starting-cash entry and the shifts master;
    // the real windows unless a test puts its own.
    ServiciosApertura servicios;

    // Controls.
    QFrame* p;                          // the tiles' panel
    std::vector<QPushButton*> pTurnos;  // tile k shows the k-th shift
    std::vector<QLabel*> lCodigo;
    std::vector<QLabel*> lNombre;
    TobrelButton* cmdAbrirCajon;
    TobrelButton* btnCancelar;
    QPushButton* btnPaginaAnterior;
    QPushButton* btnPaginaSiguiente;
    QLabel* lPagina;

    const std::vector<TurnoTactil>& Turnos() const { return turnos_; }
    int Pagina() const { return pagina_; }
    int Paginas() const { return PaginasTurnos(int(turnos_.size())); }

public slots:
    void on_pTurnos_clicked(int indice);
    void on_cmdAbrirCajon_Click();
    void on_btnCancelar_Click();
    void MostrarPagina(int pagina);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void reject() override;

private:
    void cargar();
    void crearCasilla(int indice, const QString& codigo, const QString& nombre, const QColor* color);
    std::vector<TurnoTactil> turnos_;
    int pagina_ = 0;
};

} // namespace brv
