#pragma once
// A record of a bank file: a line of fixed width, blanks at first, each
// field placed from its first position (counted from 1, as the norms count
// them), cut to its width and padded on the right with blanks; numbers
// written with leading zeros to their width.

#include <QString>

namespace brv {

class RegistroBanco {
public:
    explicit RegistroBanco(int largo) : texto_(largo, QLatin1Char(' ')) {}
    void poner(int desde, int ancho, const QString& valor)
    {
        texto_.replace(desde - 1, ancho, valor.left(ancho).leftJustified(ancho, QLatin1Char(' ')));
    }
    const QString& texto() const { return texto_; }

    static QString Cifras(qint64 valor, int ancho)
    {
        return QString::number(valor).rightJustified(ancho, QLatin1Char('0'));
    }

private:
    QString texto_;
};

} // namespace brv
