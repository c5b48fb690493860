#pragma once
// The touch button grid: the buttons of a list spread over the pages of a
// tab control, rows by columns a page, with a "Siguiente" cell ending every
// page that another page follows and an "Anterior" cell opening every later
// page. Each button is a painted cell (back colour, picture, one- or
// two-line caption in its font) that hands its Tag on when touched.
//
// Buttons and arrow cells are created on first need, named by a prefix and
// a zero-filled number, and reused by every later load; a load hides them
// all, paints those it needs while hidden and shows them together, then
// shows the first page. Pages are added when a list needs more than the tab
// control has, so every button has a cell of its own and is reached with
// the arrows. One load runs at a time, without letting other events in
// between, and an arrow turns its page after a short pressed look kept by a
// timer rather than a blocking wait.

#include "ui/modBotonesTactiles.h"

#include <QImage>
#include <QObject>
#include <QWidget>

#include <functional>
#include <vector>

class QTabWidget;

namespace brv {

// One painted cell.
class BotonTactil : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Tag READ Tag WRITE setTag)
public:
    explicit BotonTactil(const QString& nombre, QWidget* padre);

    QString Tag() const { return tag_; }
    void setTag(const QString& t) { tag_ = t; }
    // 0: no border; 1: a single line, the pressed look of an arrow cell.
    int BorderStyle() const { return borde_; }
    void setBorderStyle(int b);
    // The painted face, as shown.
    const QImage& Cara() const
    {
        DibujarCara();
        return cara_;
    }
    // Whether the caption is centred vertically.
    bool TextoCentrado() const
    {
        DibujarCara();
        return centrado_;
    }
    // The caption lines and the font they are printed in.
    const QString& Linea1() const { return linea1_; }
    const QString& Linea2() const { return linea2_; }
    const QFont& FuenteTexto() const
    {
        DibujarCara();
        return fuenteTexto_;
    }
    // Draws the face of the last painting if it is not drawn yet.
    void DibujarCara() const;

    // Paints the button from its record's look into `caja` (pixels of its
    // page) and leaves it hidden; the face is drawn at the first need. A picture file that does not exist gives a
    // plain button with its caption centred; one that exists but cannot be
    // read leaves the caption on the bottom edge. A relative picture name is
    // taken from `carpeta`.
    void Pintar(const AspectoBotonTactil& aspecto, const QRect& caja, const QString& carpeta);
    // Paints a page cell: an arrow (to the right for "Siguiente", to the left
    // otherwise) over the cell less a band at the bottom for the caption.
    void PintarFlecha(const QString& texto, const QRect& caja, int bandaTexto);

signals:
    void Pulsado();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QString tag_;
    int borde_ = 0;
    quint32 colorFondo_;
    quint32 colorTexto_ = 0;
    QFont fuente_;
    bool pulsando_ = false;
    QString linea1_, linea2_;
    QString imagen_; // the picture file's full path; empty for none
    bool centradaRegistro_ = false;
    // The face, drawn from the fields above when first needed.
    mutable bool pendiente_ = false;
    mutable QImage cara_;
    mutable bool centrado_ = false;
    mutable QFont fuenteTexto_;
};

class RejillaBotonesTactiles : public QObject {
    Q_OBJECT
public:
    // `prefijo` names the buttons (prefijo + k in three digits), the arrow
    // cells are `prefijoSiguiente` and `prefijoAnterior` + the page in two.
    RejillaBotonesTactiles(QTabWidget* pestanas, const GeometriaRejillaTactil& geometria, QString prefijo,
                           QString prefijoSiguiente, QString prefijoAnterior, QObject* padre = nullptr);

    // The screen's scale factors, applied from the next load; when the
    // pages on screen are smaller than the cells at that scale, the cells
    // shrink to fit them.
    void setFactores(double ancho, double alto);
    // The folder that relative picture names are taken from.
    void setCarpetaImagenes(const QString& carpeta) { carpeta_ = carpeta; }

    // Loads the buttons of the list that `leer` gives. A read that fails is
    // told with the standard error box and shows no button and page 0.
    // Answers false, doing nothing, while another load is running.
    bool Cargar(const std::function<std::vector<AspectoBotonTactil>()>& leer);
    bool Cargando() const { return cargando_; }

    // Buttons shown by the last load.
    int Mostrados() const { return mostrados_; }
    // Button k (from 1), the arrow cells of a page; null when not created.
    BotonTactil* Boton(int k) const;
    BotonTactil* FlechaSiguiente(int pagina) const;
    BotonTactil* FlechaAnterior(int pagina) const;
    QTabWidget* Pestanas() const { return pestanas_; }
    // Pixels of the page of a cell, at the scale of the last load.
    QRect CajaPixeles(int fila, int columna) const;

signals:
    // A button was touched: its Tag.
    void Pulsado(const QString& tag);

private:
    QWidget* Pagina(int pagina);
    BotonTactil* Flecha(std::vector<BotonTactil*>& flechas, const QString& prefijo, int pagina, int paso);
    void PrepararFlecha(BotonTactil* flecha, const CeldaTactil& celda, const QString& texto);
    void Girar(BotonTactil* flecha, int paso);
    void AjustarALaPagina();

    QTabWidget* pestanas_;
    GeometriaRejillaTactil geometria_;
    QString prefijo_, prefijoSiguiente_, prefijoAnterior_;
    double factorAncho_ = 1, factorAlto_ = 1;
    double efectivoAncho_ = 1, efectivoAlto_ = 1; // the factors after fitting the page
    QString carpeta_;
    std::vector<BotonTactil*> botones_;   // index k − 1
    std::vector<BotonTactil*> siguientes_; // by page
    std::vector<BotonTactil*> anteriores_; // by page
    int mostrados_ = 0;
    bool cargando_ = false;
    bool girando_ = false;
};

} // namespace brv
