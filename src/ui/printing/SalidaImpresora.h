#pragma once
// The program's printing surface (in centimetres) seen by the table printer
// in twips, the unit every printed position of the grid printer uses.

#include "ui/printing/clsTablePrint.h"

namespace brv {

class SuperficieImpresion;

class SalidaImpresora : public SalidaTabla {
public:
    explicit SalidaImpresora(SuperficieImpresion& superficie) : s_(superficie) {}
    SuperficieImpresion& superficie() const { return s_; }

    double ScaleHeight() const override;
    double CurrentY() const override;
    void setCurrentY(double y) override;
    QSizeF MedirTexto(const QString& texto, const QFont* fuente) const override;
    void Linea(double x1, double x2, double y, int grosor, const QColor& color) override;
    void Texto(const QRectF& rectangulo, const QString& texto, const QFont* fuente, int alineacion) override;
    void Imagen(const QImage& imagen, double x, double y, double ancho, double alto) override;

private:
    QFont fuente(const QFont* fuente) const;
    SuperficieImpresion& s_;
};

} // namespace brv
