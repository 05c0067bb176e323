CREATE OR REPLACE FUNCTION CALCUL(pTip IN VARCHAR2, pSuma IN NUMBER) RETURN NUMBER IS
  vRez NUMBER;
BEGIN
  vRez := DECODE(pTip, 'A', 1, 'B', 2, NULL, 9, 0) * 100;
  vRez := vRez + ROUND(NVL(pSuma, 0) * 1.19, 2);
  vRez := vRez + TO_NUMBER('5') + BITAND(6, 3);
  vRez := vRez + TRUNC(pSuma / 3, 1);
  RETURN vRez + CASE WHEN pSuma > 100 THEN 1000 ELSE 0 END;
END;
/
