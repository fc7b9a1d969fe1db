/* a comment record: IF, THEN and DO stay in the comment colour */
 SAMPLE: PROC(PARM) OPTIONS(ID);
   DCL COUNT FIXED(31);
   DECLARE FLAG BIT(8);
   RFY R5 RSTD;
   RESPECIFY R6 UNRSTD;
   IF COUNT = 0 THEN RETURN; ELSE COUNT = 1;
   DO WHILE(COUNT < 5); COUNT = COUNT + 1; END;
   do until(flag); leave; end;
   SELECT(COUNT);
     WHEN(1) CALL FIRST;
     OTHERWISE GOTO DONE;
   END;
   BEGIN; GO TO DONE; END;
   GENERATE;
   @ENDGEN
 INNER: PROCEDURE;
   CALL SECOND; ! IF after the mark is comment
   ENDING = DOING; /* END */ IF
 END SAMPLE;
