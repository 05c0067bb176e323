CREATE OR REPLACE PACKAGE ut_assert AUTHID CURRENT_USER IS
  e_failed EXCEPTION;
  PRAGMA EXCEPTION_INIT(e_failed, -20100);
  g_failures PLS_INTEGER := 0;
  PROCEDURE eq(p_msg IN VARCHAR2, p_expected IN VARCHAR2, p_actual IN VARCHAR2);
  PROCEDURE eq(p_msg IN VARCHAR2, p_expected IN NUMBER, p_actual IN NUMBER);
  PROCEDURE is_true(p_msg IN VARCHAR2, p_cond IN BOOLEAN);
  PROCEDURE throws(p_msg IN VARCHAR2, p_sql IN VARCHAR2, p_code IN NUMBER);
  FUNCTION summary RETURN VARCHAR2;
END ut_assert;
/
CREATE OR REPLACE PACKAGE BODY ut_assert IS
  PROCEDURE fail(p_msg IN VARCHAR2) IS
  BEGIN
    g_failures := g_failures + 1;
    RAISE_APPLICATION_ERROR(-20100, 'Assertion failed: ' || p_msg, TRUE);
  END fail;

  PROCEDURE eq(p_msg IN VARCHAR2, p_expected IN VARCHAR2, p_actual IN VARCHAR2) IS
  BEGIN
    IF NOT (p_expected = p_actual OR (p_expected IS NULL AND p_actual IS NULL)) THEN
      fail(p_msg || ': expected "' || p_expected || '", got "' || p_actual || '"');
    END IF;
  END eq;

  PROCEDURE eq(p_msg IN VARCHAR2, p_expected IN NUMBER, p_actual IN NUMBER) IS
  BEGIN
    eq(p_msg, TO_CHAR(p_expected), TO_CHAR(p_actual));
  END eq;

  PROCEDURE is_true(p_msg IN VARCHAR2, p_cond IN BOOLEAN) IS
  BEGIN
    IF NOT NVL(p_cond, FALSE) THEN
      fail(p_msg);
    END IF;
  END is_true;

  PROCEDURE throws(p_msg IN VARCHAR2, p_sql IN VARCHAR2, p_code IN NUMBER) IS
  BEGIN
    BEGIN
      EXECUTE IMMEDIATE p_sql;
    EXCEPTION
      WHEN OTHERS THEN
        IF SQLCODE = p_code THEN
          RETURN;
        END IF;
        fail(p_msg || ': raised ' || SQLCODE);
    END;
    fail(p_msg || ': nothing raised');
  END throws;

  FUNCTION summary RETURN VARCHAR2 IS
  BEGIN
    RETURN CASE g_failures WHEN 0 THEN 'all passed' ELSE g_failures || ' failed' END;
  END summary;
END ut_assert;
/
